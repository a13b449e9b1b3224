function e = isequal(a, b, varargin)
%ISEQUAL  True when all arguments have the same size and equal values, as
%   ISEQUAL compares numbers: +0 equals -0, a NaN equals nothing, a complex
%   value with a zero imaginary part equals the real value, and plain numeric
%   arguments are compared with their exact widening.
%
%   See also ISEQUALN.
e = equalPair(a, b, false);
for k = 1:numel(varargin)
  e = e && equalPair(a, varargin{k}, false);
end
