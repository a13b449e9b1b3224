function s = saveobj(x)
%SAVEOBJ  The form SAVE writes: in MATLAB a neutral struct, fields real and
%   imag holding the int8 storage arrays [10, dims] of the two parts (imag
%   int8 0-by-0 for a real array), which LOADOBJ reads back. Octave 7 writes
%   a class object's own fields whatever SAVEOBJ returns (and a .mat element
%   of the wrong length for any other form), so there the object itself is
%   saved, its field as it is; LOADOBJ reads both.
if exist('OCTAVE_VERSION', 'builtin')
  s = x;
  return
end
[re, im] = storageParts(x);
if ~isa(im, 'int8')
  im = int8([]);
end
s = struct('real', re, 'imag', im);
