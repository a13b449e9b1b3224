function n = length(x)
%LENGTH  The largest dimension of an extended array, 0 when it is empty.
dims = size(x);
n = max(dims) * ~any(dims == 0);
