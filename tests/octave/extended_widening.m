% extended(A) widens every numeric class exactly. Expected bits are worked out
% by hand from each class's encoding: significand with its integer bit, bytes
% 0 to 7 least significant first, then the biased exponent (16383) and sign.

%!test
%! % class, value, bits of the widened value
%! cases = {
%!   'double',  1,                      '0000000000000080FF3F'
%!   'double',  -2,                     '000000000000008000C0'
%!   'double',  0.1,                    '00D0CCCCCCCCCCCCFB3F'  % 0x3FB999999999999A
%!   'double',  -0,                     '00000000000000000080'
%!   'double',  Inf,                    '0000000000000080FF7F'
%!   'double',  -Inf,                   '0000000000000080FFFF'
%!   'double',  2^-1074,                '0000000000000080CD3B'  % denormal double, normal here
%!   'double',  realmax,                '00F8FFFFFFFFFFFFFE43'
%!   'single',  0.1,                    '0000000000CDCCCCFB3F'  % 0x3DCCCCCD
%!   'single',  2^-149,                 '00000000000000806A3F'
%!   'single',  -Inf,                   '0000000000000080FFFF'
%!   'int8',    -128,                   '000000000000008006C0'
%!   'uint8',   255,                    '00000000000000FF0640'
%!   'int16',   -32768,                 '00000000000000800EC0'
%!   'uint16',  65535,                  '000000000000FFFF0E40'
%!   'int32',   -2147483648,            '00000000000000801EC0'
%!   'uint32',  4294967295,             '00000000FFFFFFFF1E40'
%!   'int8',    0,                      '00000000000000000000'
%!   'logical', 1,                      '0000000000000080FF3F'
%!   'logical', 0,                      '00000000000000000000'
%! };
%! for k = 1:rows(cases)
%!   a = cast(cases{k, 2}, cases{k, 1});
%!   if strcmp(cases{k, 1}, 'logical')
%!     a = logical(cases{k, 2});
%!   end
%!   [re, im] = storageHex(extended(a));
%!   assert(re, cases(k, 3), sprintf('%s %g', cases{k, 1}, cases{k, 2}));
%!   assert(im, {});
%! end

%!test
%! % 64-bit integers fit the 64-bit significand: no rounding, unlike double.
%! [re] = storageHex(extended(intmin('int64')));
%! assert(re, {'00000000000000803EC0'});
%! [re] = storageHex(extended(intmax('int64')));
%! assert(re, {'FEFFFFFFFFFFFFFF3D40'});
%! [re] = storageHex(extended(intmax('uint64')));
%! assert(re, {'FFFFFFFFFFFFFFFF3E40'});
%! [re] = storageHex(extended(intmax('uint64') - 1));
%! assert(re, {'FEFFFFFFFFFFFFFF3E40'});
%! [re] = storageHex(extended(int64(-3)));
%! assert(re, {'00000000000000C000C0'});
%! [re] = storageHex(extended(uint64(0)));
%! assert(re, {'00000000000000000000'});

%!test
%! % char is its character codes only through double(); 'A' is 65.
%! [re] = storageHex(extended(double('A')));
%! assert(re, {'00000000000000820540'});

%!test
%! % NaNs: Octave's NaN, and a signalling NaN quieted by the double load.
%! nan_bits = typecast(NaN, 'uint64');
%! [re] = storageHex(extended(NaN));
%! if bitshift(nan_bits, -63)
%!   assert(re, {'00000000000000C0FFFF'});
%! else
%!   assert(re, {'00000000000000C0FF7F'});
%! end
%! [re] = storageHex(extended(typecast(uint64(9218868437227405312) + 1, 'double')));
%! assert(re, {'00080000000000C0FF7F'});

%!test
%! % shapes, complex parts, sparse and empty arrays
%! x = extended(reshape(1:6, 1, 3, 2));
%! assert(size(x), [1 3 2]);
%! [re] = storageHex(extended([1 2; 3 4]));
%! assert(re, {'0000000000000080FF3F'; '00000000000000C00040'; '00000000000000800040'; '00000000000000800140'});
%! [re, im] = storageHex(extended(complex(1, -0)));
%! assert(re, {'0000000000000080FF3F'});
%! assert(im, {'00000000000000000080'});
%! [re, im] = storageHex(extended(single(2i)));
%! assert(re, {'00000000000000000000'});
%! assert(im, {'00000000000000800040'});
%! [re] = storageHex(extended(sparse([0 3])));
%! assert(re, {'00000000000000000000'; '00000000000000C00040'});
%! assert(size(extended(zeros(0, 3))), [0 3]);
%! assert(size(extended()), [0 0]);
%! assert(isreal(extended(zeros(0, 3))));
%! assert(~isreal(extended(complex(zeros(0, 3)))));

%!test
%! % extended(re, im): two real parts; a scalar pairs with every element.
%! [re, im] = storageHex(extended([1 2], -2));
%! assert(re, {'0000000000000080FF3F'; '00000000000000800040'});
%! assert(im, {'000000000000008000C0'; '000000000000008000C0'});
%! [re, im] = storageHex(extended(0, int8([1; -1])));
%! assert(re, {'00000000000000000000'; '00000000000000000000'});
%! assert(im, {'0000000000000080FF3F'; '0000000000000080FFBF'});
%! x = extended(0.1);
%! assert(storageHex(extended(x)), storageHex(x));

%!test
%! % the argument is read, never changed
%! a = [1 2 3];
%! b = a;
%! extended(a);
%! assert(a, b);

%!error <extended\(RE, IM\) takes real parts> extended(1i, 2)
%!error <same size> extended([1 2], [1 2 3])
%!error <cannot make an extended array from a struct> extended(struct('a', 1))
%!error <element 1 of the cell array is not a char row> extended({1})
