function tf = isnan(x)
%ISNAN  True where a value (either part, for complex) is a NaN, or an
%   encoding the x87 does not support (unnormal, pseudo-NaN, pseudo-infinity),
%   which compares unordered as a NaN does.
tf = unary('isnan', x);
