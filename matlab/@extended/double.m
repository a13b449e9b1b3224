function d = double(x)
%DOUBLE  The values of an extended array rounded once, to nearest even, to
%   double precision; a complex array gives a complex double array.
[re, im, dims] = rawValues(x);
d = reshape(roundToDouble(re), dims);
if isa(im, 'int8')
  d = complex(d, reshape(roundToDouble(im), dims));
end
