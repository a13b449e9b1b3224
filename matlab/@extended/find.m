function [i, j, v] = find(x, varargin)
%FIND  FIND(X), FIND(X, N) and FIND(X, N, DIRECTION) as for doubles: the
%   indices of the values that are not zero (a NaN counts as not zero); with
%   [I, J] = FIND(X) subscripts, and with [I, J, V] = FIND(X) also those values
%   as an extended array of the shape of I.
% Found in doubles, whose empty results are shaped as find shapes a double's.
nonzero = truthOf(x);
k = find(double(nonzero), varargin{:});
if nargout < 2
  i = k;
  return
end
[i, j] = ind2sub(size(nonzero), k);
if nargout == 3
  [re, im] = rawValues(x);
  if isa(im, 'int8')
    im = im(:, k);
  end
  v = withStorage(x, re(:, k), im, size(k));
end
