function varargout = size(x, d)
%SIZE  Dimensions of an extended array, as SIZE of a double array of that
%   shape: SIZE(X), SIZE(X, DIM), [M, N, ...] = SIZE(X).
[re] = storageParts(x);
dims = logicalDims(re);
if nargin == 2
  dims(end + 1:max(d)) = 1;
  varargout{1} = dims(d);
  return
end
if nargout <= 1
  varargout{1} = dims;
  return
end
dims(end + 1:nargout) = 1;
for k = 1:nargout - 1
  varargout{k} = dims(k);
end
varargout{nargout} = prod(dims(nargout:end));
