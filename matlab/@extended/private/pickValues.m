function y = pickValues(x, subs)
%PICKVALUES  X(SUBS{:}) for any subscripts, real or complex X: the storage
%   indexed after a leading ':', then, for one subscript, shaped as Octave
%   shapes A(INDEX) for a double A.
y = x;
if isempty(subs)
  return
end
[re, im] = storageParts(x);
try
  re = re(:, subs{:});
  if isa(im, 'int8')
    im = im(:, subs{:});
  end
catch err
  error('extended: X(%s): %s (X is %s)', subsText(subs), indexMessage(err), dimsText(size(x)));
end
shape = logicalDims(re);
if numel(subs) == 1
  shape = linearShape(size(x), subs{1}, size(re, 2));
end
y = withStorage(y, re, im, shape);

function shape = linearShape(dims, index, count)
%LINEARSHAPE  The dimensions of X(INDEX), COUNT values picked from an array of
%   dimensions DIMS, as Octave shapes A(INDEX) for a double A: a column for
%   ':', a vector of X's orientation when both X and INDEX are vectors, else
%   the index's shape (a logical mask's as a vector, a logical scalar's
%   COUNT-by-COUNT).
if ischar(index) && strcmp(index, ':')
  shape = [count, 1];
  return
end
shape = size(index);
if islogical(index) && isscalar(index)
  shape = [count, count];
elseif islogical(index)
  shape = vectorShape(shape, count);
end
if prod(dims) ~= 1 && isVector(dims) && isVector(shape)
  shape = vectorShape(dims, count);
end

function v = isVector(dims)
%ISVECTOR  Exactly one dimension other than 1.
v = sum(dims ~= 1) == 1;

function shape = vectorShape(dims, count)
%VECTORSHAPE  DIMS with its one dimension other than 1 set to COUNT, or for
%   anything but such a vector COUNT-by-1.
if ~isVector(dims)
  shape = [count, 1];
  return
end
shape = dims;
shape(dims ~= 1) = count;
