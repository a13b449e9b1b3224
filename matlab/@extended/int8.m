function y = int8(x)
%INT8  The values rounded once to the nearest integer, halves away from
%   zero, and held to the range of int8, as int8(D) takes a double D (a NaN
%   gives 0).
y = roundedTo(x, 'int8');
