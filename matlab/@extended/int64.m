function y = int64(x)
%INT64  The values rounded once to the nearest integer, halves away from
%   zero, and held to the range of int64, as int64(D) takes a double D (a NaN
%   gives 0).
y = roundedTo(x, 'int64');
