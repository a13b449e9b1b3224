function e = isempty(x)
%ISEMPTY  True when the extended array has no values.
e = any(size(x) == 0);
