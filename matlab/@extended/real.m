function y = real(x)
%REAL  The real parts of an extended array, bit for bit.
[re, ~, dims] = rawValues(x);
y = withStorage(x, re, [], dims);
