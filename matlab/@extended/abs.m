function y = abs(x)
%ABS  |X|: a real value with its sign bit cleared, exactly, whatever its
%   pattern; a complex value sqrt(xr*xr + xi*xi), each step rounded once (the
%   length command's order), real. Unlike the scaled form of doubles, the
%   complex modulus overflows above about 1.09e2466.
y = unary('abs', x);
