function n = ndims(x)
%NDIMS  Number of dimensions of an extended array (at least 2).
n = numel(size(x));
