function t = isna(x)
%ISNA  False everywhere: extended arrays have no NA value (a NaN is not NA).
t = false(size(x));
