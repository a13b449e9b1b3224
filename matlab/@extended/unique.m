function [c, ia, ic] = unique(x)
%UNIQUE  The distinct values of a real extended array, sorted (see SORT):
%   a column, or a row for a row vector; values equal when they compare
%   equal (+0 and -0 are one value, the first in sorted order kept), every
%   NaN distinct, as for doubles. [C, IA, IC] = UNIQUE(X) also gives C =
%   X(IA), IA the first occurrence of each, and X(:) = C(IC). Options such
%   as 'stable' or 'rows' are not taken.
n = numel(x);
[s, order] = sort(reshape(x, n, 1));
% Inside a method indexing is the built-in one, so the class's own is called.
pick = @(v, k) subsref(v, struct('type', '()', 'subs', {{k}}));
keep = true(n, 1);
if n > 1
  keep(2:n) = pick(s, 2:n) ~= pick(s, 1:n - 1);
end
c = pick(s, keep);
ia = order(keep);
if nargout > 2
  ic = zeros(n, 1);
  ic(order) = cumsum(keep);
end
dims = size(x);
if numel(dims) == 2 && dims(1) == 1
  c = reshape(c, 1, numel(c));
end
