function [m, i] = min(varargin)
%MIN  The smallest value: MIN(X) along the first dimension that is not 1,
%   MIN(X, [], DIM) along DIM, [M, I] = MIN(...) with the index of the first
%   of equal values; MIN(A, B) element by element with implicit expansion
%   (operands of other classes widened exactly). NaNs are skipped: a NaN
%   only where every value is one (the first of them), and of A and B the
%   one that is not a NaN. Values compare exactly, -0 equal to +0, and keep
%   their bits. Complex arrays are refused: they have no order here.
[m, i] = extremum('min', nargout, varargin);
