function x = withStorage(x, re, im, dims)
%WITHSTORAGE  The extended object X holding the raw values RE and IM ([] for a
%   real array), each [10, N] or already [10, dims], shaped to the logical
%   dimensions DIMS.
if numel(dims) < 2
  dims(end + 1:2) = 1;
end
re = reshape(re, [10, dims]);
if isempty(im) && ~isa(im, 'int8')
  x.extended = re;
  return
end
im = reshape(im, [10, dims]);
if exist('OCTAVE_VERSION', 'builtin')
  x.extended = {re, im};
else
  x.extended = complex(re, im);
end
