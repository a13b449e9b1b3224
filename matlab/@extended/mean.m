function m = mean(x, varargin)
%MEAN  The SUM of the elements, as SUM computes it, divided once by their
%   count (with 'omitnan', the count of the values taken). Dimensions and
%   options as SUM takes them; MEAN of nothing is 0/0, the default NaN.
%
%   See also SUM.
[dims, omitnan] = reductionArguments('mean', size(x), varargin);
m = reduction('mean', x, dims, omitnan);
