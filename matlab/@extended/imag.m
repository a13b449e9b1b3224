function y = imag(x)
%IMAG  The imaginary parts of an extended array, bit for bit; +0 for every
%   value of a real array.
[re, im, dims] = rawValues(x);
y = withStorage(x, imagOrZero(re, im), [], dims);
