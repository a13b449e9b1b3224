function y = concatenate(dim, operands)
%CONCATENATE  The operands (extended, or widened exactly) joined along DIM as
%   [a, b] (DIM 2) or [a; b] (DIM 1) join double arrays: 0-by-0 operands are
%   left out, the others must agree in every other dimension, and the result
%   is complex when any operand is.
parts = {};
for k = 1:numel(operands)
  part = extended(operands{k});
  if ~isequal(size(part), [0 0])
    parts{end + 1} = part;
  end
end
if isempty(parts)
  y = extended();
  return
end
res = cell(1, numel(parts));
ims = cell(1, numel(parts));
anyComplex = false;
for k = 1:numel(parts)
  [res{k}, ims{k}] = storageParts(parts{k});
  anyComplex = anyComplex || isa(ims{k}, 'int8');
  if k > 1
    a = size(parts{1});
    b = size(parts{k});
    a(end + 1:max(numel(b), dim)) = 1;
    b(end + 1:numel(a)) = 1;
    a(dim) = 0;
    b(dim) = 0;
    if ~isequal(a, b)
      error('extended: dimensions mismatch (%s vs %s)', ...
            dimsText(size(parts{1})), dimsText(size(parts{k})));
    end
  end
end
if anyComplex
  for k = 1:numel(parts)
    ims{k} = imagOrZero(res{k}, ims{k});
  end
  im = cat(dim + 1, ims{:});
else
  im = [];
end
re = cat(dim + 1, res{:});
y = withStorage(parts{1}, re, im, logicalDims(re));
