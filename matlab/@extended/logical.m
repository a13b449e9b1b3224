function l = logical(x)
%LOGICAL  True where a value is not zero, as for doubles: a complex value is
%   true when either part is, and a NaN cannot be converted (Octave's "invalid
%   conversion from NaN to logical"). IF, WHILE, && and || test X through it.
[l, unordered] = truthOf(x);
if any(unordered(:))
  error('invalid conversion from NaN to logical');
end
