function y = int32(x)
%INT32  The values rounded once to the nearest integer, halves away from
%   zero, and held to the range of int32, as int32(D) takes a double D (a NaN
%   gives 0).
y = roundedTo(x, 'int32');
