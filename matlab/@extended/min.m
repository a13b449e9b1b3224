function [m, i] = min(a, b, dim)
%MIN  The smallest value: MIN(X) along the first dimension that is not 1,
%   MIN(X, [], DIM) along DIM, [M, I] = MIN(...) with the index of the first
%   of equal values; MIN(A, B) element by element with implicit expansion
%   (operands of other classes widened exactly). NaNs are skipped: a NaN
%   only where every value is one (the first of them), and of A and B the
%   one that is not a NaN. Values compare exactly, -0 equal to +0, and keep
%   their bits. Complex arrays are refused: they have no order here.
if nargin == 2 || (nargin == 3 && ~isempty(b))
  if nargin == 3
    error('extended: min: takes MIN(A, B) or MIN(X, [], DIM)');
  end
  if nargout > 1
    error('extended: min: MIN(A, B) has one output');
  end
  m = ordering('min2', a, b);
  return
end
if nargin < 3
  dim = 0;
elseif ~(isnumeric(dim) && isscalar(dim)) || dim < 1
  error('extended: min: DIM must be a positive integer');
end
if nargout > 1
  [m, i] = ordering('min', a, double(dim));
else
  m = ordering('min', a, double(dim));
end
