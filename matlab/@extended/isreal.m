function r = isreal(x)
%ISREAL  True when the extended array has no imaginary part, whatever the
%   values of an imaginary part it has.
[~, im] = storageParts(x);
r = ~isa(im, 'int8');
