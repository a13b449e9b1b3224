function s = sum(x, varargin)
%SUM  Sum of the elements of an extended array, in index order: the first
%   value itself, then one x87 addition rounded once per value.
%   SUM(X) sums along the first dimension whose size is not 1 (SUM of the
%   0-by-0 array is 0); SUM(X, DIM) along DIM; SUM(X, VECDIM) and
%   SUM(X, 'all') fold the dimensions listed (all of them) together, the
%   values taken in the order of X(:). SUM(..., 'omitnan') leaves out every
%   value with a NaN part (none left: 0); 'includenan', 'default', 'native'
%   and 'extended' change nothing, the result is extended. The real and
%   imaginary parts of a complex X are summed apart.
%
%   See also PROD, MEAN, CUMSUM.
[dims, omitnan] = reductionArguments('sum', size(x), varargin);
s = reduction('sum', x, dims, omitnan);
