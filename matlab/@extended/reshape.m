function y = reshape(x, varargin)
%RESHAPE  The values of an extended array in the same column-major order
%   under new dimensions, given as for a double array (one [] allowed).
[re, im, dims] = rawValues(x);
shaped = reshape(1:prod(dims), dims);
y = withStorage(x, re, im, size(reshape(shaped, varargin{:})));
