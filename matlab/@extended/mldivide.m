function c = mldivide(a, b)
%MLDIVIDE  A \ B with a scalar operand: the element-wise A .\ B, that is
%   B ./ A (see RDIVIDE). The matrix division of two non-scalars is refused:
%   the class has no solvers.
c = elementwise('mldivide', a, b);
