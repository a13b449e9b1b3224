function y = conj(x)
%CONJ  The complex conjugate: every imaginary part with its sign flipped
%   (exact); a real array is returned as it is.
[re, im, dims] = rawValues(x);
y = withStorage(x, re, flipSign(im), dims);
