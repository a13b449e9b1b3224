function y = uint8(x)
%UINT8  The values rounded once to the nearest integer, halves away from
%   zero, and held to the range of uint8, as uint8(D) takes a double D (a NaN
%   gives 0).
y = roundedTo(x, 'uint8');
