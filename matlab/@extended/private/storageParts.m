function [re, im] = storageParts(x)
%STORAGEPARTS  The real and imaginary int8 storage arrays [10, dims] of an
%   extended object; IM is [] for a real one. With WITHSTORAGE the only code
%   that touches the field: a complex MATLAB array, or in Octave, which has no
%   complex integers, a cell {real, imaginary}.
field = x.extended;
if iscell(field)
  re = field{1};
  im = field{2};
elseif isreal(field)
  re = field;
  im = [];
else
  re = real(field);
  im = imag(field);
end
