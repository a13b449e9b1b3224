function y = cat(dim, varargin)
%CAT  CAT(DIM, A, B, ...): extended arrays, and plain ones widened exactly,
%   joined along dimension DIM (any positive integer) as CAT joins double
%   arrays; CAT(1, ...) is [A; B; ...] and CAT(2, ...) is [A, B, ...].
if isa(dim, 'extended') || ~isnumeric(dim) || ~isscalar(dim) || ~isreal(dim) || ...
    dim < 1 || dim ~= fix(dim) || ~isfinite(dim)
  error('extended: cat: DIM must be a positive integer (got a %s %s)', dimsText(size(dim)), ...
        class(dim));
end
y = concatenate(double(dim), varargin, 'cat');
