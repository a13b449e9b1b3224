function y = filled(hex, dims, prototype)
%FILLED  An extended array of dimensions DIMS, every value the raw value HEX
%   (20 hex digits, bytes 0 to 9), with +0 imaginary parts when the
%   prototype is complex.
bytes = uint8(hex2dec(reshape(hex, 2, 10)'));
re = repmat(typecast(bytes, 'int8'), 1, prod(dims));
im = [];
if ~isreal(prototype)
  im = int8(zeros(size(re)));
end
y = withStorage(extended(), re, im, dims);
