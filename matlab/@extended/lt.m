function tf = lt(a, b)
%LT  A < B element by element with implicit expansion, a logical array:
%   exact values, the real parts compared, as MATLAB compares complex doubles
%   (Octave orders those by magnitude, then angle). +0 equals -0; a NaN or an
%   unsupported encoding is unordered, so only NE holds for it. An operand of
%   another numeric class, logical or char is widened exactly, never rounded
%   to double.
tf = comparison('lt', a, b);
