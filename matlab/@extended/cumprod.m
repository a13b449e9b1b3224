function c = cumprod(x, varargin)
%CUMPROD  Running products of an extended array along a dimension: every
%   partial PROD, in index order, each step rounded as PROD's. Options as
%   CUMSUM takes them ('omitnan' repeats the partial product, 1 before any
%   value).
%
%   See also PROD, CUMSUM.
[dim, reverse, omitnan] = scanArguments('cumprod', size(x), varargin);
c = reduction('cumprod', x, dim, reverse, omitnan);
