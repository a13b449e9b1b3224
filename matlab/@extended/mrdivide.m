function c = mrdivide(a, b)
%MRDIVIDE  A / B with a scalar operand: the element-wise A ./ B (see
%   RDIVIDE). The matrix division of two non-scalars is refused: the class
%   has no solvers.
c = elementwise('mrdivide', a, b);
