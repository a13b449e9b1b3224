function h = num2hex(x)
%NUM2HEX  The raw bits of every value of a real extended array, one row each
%   in column-major order: '#' and the 20 hex digits of bytes 0 to 9, the
%   text that EXTENDED reads back to the same value.
[re, im] = rawValues(x);
if isa(im, 'int8')
  error('num2hex: X must be real');
end
n = size(re, 2);
digits = dec2hex(typecast(re(:), 'uint8'), 2);
h = [repmat('#', n, 1), reshape(digits.', 20, n).'];
