function c = plus(a, b)
%PLUS  A + B, element by element with implicit expansion: each real part one
%   x87 addition rounded once; a real operand adds no imaginary term. An
%   operand of another numeric class, logical or char is widened exactly.
c = elementwise('plus', a, b);
