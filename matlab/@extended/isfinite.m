function tf = isfinite(x)
%ISFINITE  True where every part of a value is a number: zero, denormal,
%   pseudo-denormal or normal; neither infinite nor NaN nor unsupported.
tf = unary('isfinite', x);
