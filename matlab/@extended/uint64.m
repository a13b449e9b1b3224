function y = uint64(x)
%UINT64  The values rounded once to the nearest integer, halves away from
%   zero, and held to the range of uint64, as uint64(D) takes a double D (a NaN
%   gives 0).
y = roundedTo(x, 'uint64');
