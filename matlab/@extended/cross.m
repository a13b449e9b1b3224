function c = cross(a, b, dim)
%CROSS  Cross product of the 3-vectors of A and B along a dimension, each as
%   the cross product plug-in computes it: (a1*b2) - (a2*b1),
%   (a2*b0) - (a0*b2), (a0*b1) - (a1*b0), each product rounded once; a
%   complex operand's real and imaginary parts each cross the other side.
%   A and B have the same size; CROSS(A, B) runs along the first dimension
%   of size 3, CROSS(A, B, DIM) along DIM, whose size must be 3. Either
%   operand may be of another numeric class, logical or char, widened
%   exactly.
%
%   See also DOT, NORM.
if nargin < 3
  dim = find(size(a) == 3, 1);
  if isempty(dim)
    error('extended:cross', 'extended: cross: A and B have no dimension of size 3 (size %s)', ...
          dimsText(size(a)));
  end
end
c = reduction('cross', a, b, checkedDim('cross', dim));
