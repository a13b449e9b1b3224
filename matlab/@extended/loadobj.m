function x = loadobj(s)
%LOADOBJ  An extended object from what LOAD found: the neutral struct of
%   SAVEOBJ (fields real and imag), or an object whose field holds the storage
%   as either interpreter keeps it (an int8 array, a complex int8 array, or a
%   cell {real, imaginary}), which is then held as this interpreter keeps it.
%   Anything else (storage of another class, a leading dimension other than
%   10, parts of different sizes, a cell of other than two parts) is refused:
%   the value loaded is not an extended array.
if isstruct(s)
  if ~all(isfield(s, {'real', 'imag'})) || numel(s) ~= 1
    refuse('a struct without the fields real and imag');
  end
  re = s.real;
  im = s.imag;
  if isa(im, 'int8') && ndims(im) == 2 && all(size(im) == 0)
    im = [];
  end
else
  field = s.extended;
  if iscell(field) && numel(field) ~= 2
    refuse(sprintf('a cell of %d parts', numel(field)));
  end
  [re, im] = storageParts(s);
end
checkPart(re);
if ~isempty(im) || isa(im, 'int8')
  checkPart(im);
  if ~isequal(size(im), size(re))
    refuse(sprintf('an imaginary part of %s storage, the real part %s', ...
                   dimsText(size(im)), dimsText(size(re))));
  end
end
x = withStorage(extended(), re, im, logicalDims(re));

function checkPart(part)
% Storage is an int8 array [10, dims].
if ~isa(part, 'int8') || ~isreal(part)
  refuse(sprintf('storage of class %s', class(part)));
end
if size(part, 1) ~= 10
  refuse(sprintf('storage of %s int8 values, not 10 a value', dimsText(size(part))));
end

function refuse(what)
error('extended: loadobj: the value loaded is not an extended array (%s)', what);
