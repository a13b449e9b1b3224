function [m, i] = max(a, b, dim)
%MAX  The largest value: MAX(X) along the first dimension that is not 1,
%   MAX(X, [], DIM) along DIM, [M, I] = MAX(...) with the index of the first
%   of equal values; MAX(A, B) element by element with implicit expansion
%   (operands of other classes widened exactly). NaNs are skipped: a NaN
%   only where every value is one (the first of them), and of A and B the
%   one that is not a NaN. Values compare exactly, -0 equal to +0, and keep
%   their bits. Complex arrays are refused: they have no order here.
if nargin == 2 || (nargin == 3 && ~isempty(b))
  if nargin == 3
    error('extended: max: takes MAX(A, B) or MAX(X, [], DIM)');
  end
  if nargout > 1
    error('extended: max: MAX(A, B) has one output');
  end
  m = ordering('max2', a, b);
  return
end
if nargin < 3
  dim = 0;
elseif ~(isnumeric(dim) && isscalar(dim)) || dim < 1
  error('extended: max: DIM must be a positive integer');
end
if nargout > 1
  [m, i] = ordering('max', a, double(dim));
else
  m = ordering('max', a, double(dim));
end
