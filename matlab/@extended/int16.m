function y = int16(x)
%INT16  The values rounded once to the nearest integer, halves away from
%   zero, and held to the range of int16, as int16(D) takes a double D (a NaN
%   gives 0).
y = roundedTo(x, 'int16');
