function e = end(x, k, n)
%END  The last index of dimension K of an extended array indexed with N
%   subscripts; the last subscript spans every remaining dimension.
dims = size(x);
dims(end + 1:n) = 1;
if k < n
  e = dims(k);
else
  e = prod(dims(k:end));
end
