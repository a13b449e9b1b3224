function n = norm(x, p)
%NORM  The 2-norm of a vector, NORM(V) or NORM(V, 2), and the Frobenius norm
%   of an array, NORM(X, 'fro'): the square root, rounded once, of the
%   squares (of the real, then the imaginary part of each value) added in
%   the order of X(:), each step rounded once, as VECNORM computes it. The
%   2-norm of a matrix (its largest singular value) and other P are not
%   computed. Norms above about 1.09e2466 overflow to Inf, as VECNORM's.
%
%   See also VECNORM, DOT.
sz = size(x);
if nargin < 2
  p = 2;
end
if ischar(p) && strcmpi(p, 'fro')
  n = reduction('norm', x, 1:numel(sz));
  return
end
if ~(isnumeric(p) && ~isa(p, 'extended') && isscalar(p) && p == 2)
  error('extended:norm', 'extended: norm: only the 2-norm and ''fro'' are computed');
end
if numel(sz) > 2 || min(sz) > 1
  error('extended:norm', ...
        'extended: norm: the 2-norm of a matrix (size %s) is not computed; use norm(X, ''fro'') or vecnorm', ...
        dimsText(sz));
end
n = reduction('norm', x, [1 2]);
