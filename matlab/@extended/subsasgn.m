function x = subsasgn(x, s, y)
%SUBSASGN  X(I, J, ...) = Y: the values of Y (widened exactly when not
%   extended; a scalar fills every place) put at the subscripts, growing X
%   with +0 as a double array grows with zeros. X(I) = [] deletes. The result
%   is complex when X or Y is.
if numel(s) ~= 1 || ~strcmp(s(1).type, '()')
  error('extended: only X(...) = Y assignment is defined for extended arrays');
end
if ~isa(x, 'extended')
  x = extended(x);
end
[re, im, dims] = rawValues(x);
places = reshape(1:prod(dims), dims);
if isa(y, 'double') && isequal(size(y), [0 0])
  places(s(1).subs{:}) = [];
  y = extended();
else
  y = extended(y);
  places(s(1).subs{:}) = -reshape(1:numel(y), size(y));
end
shape = size(places);
[yRe, yIm] = rawValues(y);
complexResult = isa(im, 'int8') || isa(yIm, 'int8');
% Column 1 is the +0 that fills new places, then X's values, then Y's.
zero = int8(zeros(10, 1));
pool = [zero, re, yRe];
places = places(:).';
from = ones(1, numel(places));
from(places > 0) = 1 + places(places > 0);
from(places < 0) = 1 + size(re, 2) - places(places < 0);
newRe = pool(:, from);
newIm = [];
if complexResult
  pool = [zero, imagOrZero(re, im), imagOrZero(yRe, yIm)];
  newIm = pool(:, from);
end
x = withStorage(x, newRe, newIm, shape);
