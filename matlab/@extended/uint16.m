function y = uint16(x)
%UINT16  The values rounded once to the nearest integer, halves away from
%   zero, and held to the range of uint16, as uint16(D) takes a double D (a NaN
%   gives 0).
y = roundedTo(x, 'uint16');
