function im = imagOrZero(re, im)
%IMAGORZERO  The imaginary raw values IM, or for a real array ([] IM) +0 in
%   place of each of the real raw values RE.
if ~isa(im, 'int8')
  im = int8(zeros(size(re)));
end
