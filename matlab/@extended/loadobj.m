function x = loadobj(s)
%LOADOBJ  An extended object from what LOAD found: the neutral struct of
%   SAVEOBJ (fields real and imag), or an object whose field holds the storage
%   as either interpreter keeps it (an int8 array, a complex int8 array, or a
%   cell {real, imaginary}), which is then held as this interpreter keeps it.
if isstruct(s)
  re = s.real;
  im = s.imag;
  if ndims(im) == 2 && all(size(im) == 0)
    im = [];
  end
else
  [re, im] = storageParts(s);
end
x = withStorage(extended(), re, im, logicalDims(re));
