function y = sqrt(x)
%SQRT  The square root of each value, rounded once (fsqrt). A negative real
%   value gives the complex 0 + sqrt(-x)i, as for doubles, and then every
%   other value x gives sqrt(x) + 0i. A complex value, in this order, each
%   step rounded once: m = sqrt(xr*xr + xi*xi), t = sqrt((|xr| + m)*0.5);
%   for xr >= 0 the root is t + (xi/(t + t))i, otherwise |xi|/(t + t) + ti
%   with t taking the sign of xi; where t is zero, t + xi*i. Like ABS, m
%   overflows above about 1.09e2466.
y = unary('sqrt', x);
