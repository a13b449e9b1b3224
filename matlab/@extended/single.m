function s = single(x)
%SINGLE  The values rounded once, to nearest even, to single precision (as
%   SINGLE rounds a double); a complex array gives a complex single array.
s = roundedTo(x, 'single');
