function t = all(x, varargin)
%ALL  ALL(X) and ALL(X, DIM) as for doubles: true where every value along the
%   dimension is not zero; a NaN counts as not zero.
t = all(truthOf(x), varargin{:});
