function y = eps(varargin)
%EPS  EPS(X) for a real extended X: the spacing of extended values at each
%   value of X, 2^(E - 63) for a value whose exponent is E (2^-16445 for zeros
%   and denormals), NaN for an infinity, a NaN or an unsupported encoding.
%   EPS(..., 'like', X): 2^-63, the spacing at 1, in the dimensions given as
%   for ZEROS.
if nargin == 1 && isa(varargin{1}, 'extended')
  y = unary('eps', varargin{1});
  return
end
[dims, prototype] = likeArguments('eps', varargin);
y = filled('0000000000000080C03F', dims, prototype);
