function d = checkedDim(op, d)
%CHECKEDDIM  DIM as one positive integer, or OP's message.
if ~(isnumeric(d) || islogical(d)) || isa(d, 'extended') || ~isreal(d) || numel(d) ~= 1 || ...
    d < 1 || d ~= fix(d) || ~isfinite(d)
  error(['extended:' op], 'extended: %s: DIM must be one positive integer', op);
end
d = double(d);
