function y = concatenate(dim, operands, operation)
%CONCATENATE  The operands (extended, or any other numeric class, logical or
%   char widened exactly) joined along DIM as CAT(DIM, ...) joins double
%   arrays: 0-by-0 operands are left out, the others must agree in every other
%   dimension, and the result is complex when any operand is. OPERATION names
%   the caller in messages.
y = joinValues(dim, operation, operands{:});
