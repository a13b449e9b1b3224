function e = isequaln(a, b, varargin)
%ISEQUALN  ISEQUAL with every NaN equal to every NaN, whatever its sign or
%   payload (an encoding the x87 refuses counts as a NaN); +0 equals -0, and
%   plain numeric arguments are compared with their exact widening.
%
%   See also ISEQUAL.
e = equalPair(a, b, true);
for k = 1:numel(varargin)
  e = e && equalPair(a, varargin{k}, true);
end
