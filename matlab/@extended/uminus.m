function y = uminus(x)
%UMINUS  -X: the sign of every real and imaginary part flipped, exactly (a
%   NaN keeps its payload, -0 becomes +0).
[re, im, dims] = rawValues(x);
y = withStorage(x, flipSign(re), flipSign(im), dims);
