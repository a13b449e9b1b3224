function y = sign(x)
%SIGN  1 or -1 for each non-zero real value, a zero as it is, a NaN quieted;
%   a complex value x ./ abs(x) (each part divided once), 0 for 0.
y = unary('sign', x);
