function [re, im, dims] = widen(a)
%WIDEN  Raw values [10, N] of the real and imaginary parts of a constructor
%   argument, the imaginary part [] for a real one, and its dimensions.
if isa(a, 'extended')
  [re, im] = storageParts(a);
  dims = logicalDims(re);
  re = reshape(re, 10, []);
  if ~isempty(im)
    im = reshape(im, 10, []);
  end
  return
end
if ischar(a) || iscell(a)
  [re, dims] = readText(a);
  im = [];
  return
end
if islogical(a)
  a = double(a);
end
if ~isnumeric(a)
  error('extended: cannot make an extended array from a %s (%s)', class(a), dimsText(size(a)));
end
dims = size(a);
values = widenValues(a);
im = [];
if isreal(a)
  re = reshape(values, 10, []);
else
  re = values(:, :, 1);
  im = values(:, :, 2);
end
