function [re, im, dims] = rawValues(x)
%RAWVALUES  The real and imaginary raw values of an extended object as int8
%   arrays [10, N] (IM [] for a real one), and its logical dimensions.
[re, im] = storageParts(x);
dims = logicalDims(re);
re = reshape(re, 10, []);
if isa(im, 'int8')
  im = reshape(im, 10, []);
end
