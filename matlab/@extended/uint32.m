function y = uint32(x)
%UINT32  The values rounded once to the nearest integer, halves away from
%   zero, and held to the range of uint32, as uint32(D) takes a double D (a NaN
%   gives 0).
y = roundedTo(x, 'uint32');
