function [m, i] = max(varargin)
%MAX  The largest value: MAX(X) along the first dimension that is not 1,
%   MAX(X, [], DIM) along DIM, [M, I] = MAX(...) with the index of the first
%   of equal values; MAX(A, B) element by element with implicit expansion
%   (operands of other classes widened exactly). NaNs are skipped: a NaN
%   only where every value is one (the first of them), and of A and B the
%   one that is not a NaN. Values compare exactly, -0 equal to +0, and keep
%   their bits. Complex arrays are refused: they have no order here.
[m, i] = extremum('max', nargout, varargin);
