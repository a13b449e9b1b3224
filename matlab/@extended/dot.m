function c = dot(a, b, dim)
%DOT  Dot product conj(A).*B summed along a dimension, as the dot plug-in
%   sums three values: both complex, each term (ar*br) + (ai*bi) and
%   (ar*bi) - (ai*br) added left to right; a real A, the sums of ar*br and
%   ar*bi; a real B, the sum of ar*br and the sum of ai*br with its sign
%   changed last (so a NaN's sign is the sum's, flipped). Each product and
%   sum rounded once; +0 for no values.
%   DOT(A, B) of two vectors of the same length, in any orientation, is one
%   value; of arrays of the same size, DOT runs along the first dimension
%   whose size is not 1; DOT(A, B, DIM) along DIM. Either operand may be of
%   another numeric class, logical or char, widened exactly.
%
%   See also CROSS, NORM, SUM.
if nargin < 3
  sa = size(a);
  sb = size(b);
  % Two vectors (two 0-by-0 arrays, as DOT([], []) is 0) as columns.
  vectors = numel(sa) == 2 && numel(sb) == 2 && min(sa) == 1 && min(sb) == 1;
  if (vectors || isequal(sa, [0 0]) && isequal(sb, [0 0])) && prod(sa) == prod(sb)
    a = reshape(a, prod(sa), 1);
    b = reshape(b, prod(sb), 1);
  end
  dim = firstNonSingleton(size(a));
end
c = reduction('dot', a, b, checkedDim('dot', dim));
