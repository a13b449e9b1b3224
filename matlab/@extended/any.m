function t = any(x, varargin)
%ANY  ANY(X) and ANY(X, DIM) as for doubles: true where some value along the
%   dimension is not zero; a NaN is ignored.
[nonzero, unordered] = truthOf(x);
t = any(nonzero & ~unordered, varargin{:});
