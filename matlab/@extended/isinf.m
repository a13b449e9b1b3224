function tf = isinf(x)
%ISINF  True where a value (either part, for complex) is an infinity.
tf = unary('isinf', x);
