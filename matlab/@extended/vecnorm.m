function n = vecnorm(x, p, dim)
%VECNORM  2-norms of the vectors of X along a dimension: the square root,
%   rounded once, of the squares (of the real, then the imaginary part of
%   each value) added left to right, each step rounded once; the length
%   plug-in's result on columns of three. VECNORM(X) runs along the first
%   dimension whose size is not 1, VECNORM(X, 2, DIM) along DIM. Only P = 2
%   is computed. Unlike MATLAB's scaled forms, the sum overflows to Inf once
%   the squares pass the largest extended value (norms above about
%   1.09e2466), as the length plug-in does.
%
%   See also NORM, DOT.
if nargin >= 2 && ~(isnumeric(p) && ~isa(p, 'extended') && isscalar(p) && p == 2)
  error('extended:vecnorm', 'extended: vecnorm: only the 2-norm (P = 2) is computed');
end
if nargin < 3
  dim = firstNonSingleton(size(x));
end
n = reduction('vecnorm', x, checkedDim('vecnorm', dim));
