% single and the integer conversions of extended values: each value rounded
% once, as the same conversion of a double rounds it. Expected values are the
% conversions of doubles where a double holds the value exactly, and else
% worked out by hand from the exact value.

%!test
%! % Values a double holds: the same as the conversion of the double.
%! d = [0, -0, 0.5, -0.5, 1.5, 2.5, -2.5, 127.5, -128.5, 255.5, 300, -300, 1e30, -1e30, ...
%!      Inf, -Inf, NaN, 2^31, -2^31 - 1, 2^32, 2^63, -2^63, 2^64, 3.4028235677973366e38, 2^-149, 2^-150];
%! x = extended (d);
%! for name = {'single', 'int8', 'uint8', 'int16', 'uint16', 'int32', 'uint32', 'int64', 'uint64'}
%!   y = feval (name{1}, x);
%!   assert (class (y), name{1});
%!   assert (size (y), size (d));
%!   expected = feval (name{1}, d);
%!   if strcmp (name{1}, 'single')
%!     assert (typecast (y, 'uint32'), typecast (expected, 'uint32'));
%!   else
%!     assert (y, expected);
%!   end
%! end

%!test
%! % Values only an extended holds: rounded once from the exact value, where
%! % going through a double would round twice.
%! big = int64 (2) ^ 53 + 1;
%! cases = {
%!   '0x9FFFFFFFFFFFFFFFp-62',     'int8',   int8(2)             % 2.5 - 2^-62: below the half
%!   '-0x9FFFFFFFFFFFFFFFp-62',    'int16',  int16(-2)
%!   '9007199254740993',           'int64',  big                 % 2^53 + 1
%!   '-9007199254740993',          'int64',  -big
%!   '9223372036854775807',        'int64',  intmax('int64')
%!   '9223372036854775807.5',      'int64',  intmax('int64')     % saturates
%!   '-9223372036854775808.4',     'int64',  intmin('int64')
%!   '18446744073709551615',       'uint64', intmax('uint64')
%!   '4611686018427387903.5',      'uint64', uint64(2) ^ 62      % 2^62 - 1/2: the half away from zero
%!   '4294967295.5',               'uint32', intmax('uint32')
%!   '-0.5',                       'uint8',  uint8(0)
%!   '1e5000',                     'int32',  intmax('int32')
%!   '-1e5000',                    'int32',  intmin('int32')
%!   '#0100000000000080FF7F',      'int8',   int8(0)             % a signalling NaN
%!   '0x1.000001000000001p0',      'single', single(1 + 2^-23)   % just above the single half
%!   '0x1.000003p0',               'single', single(1 + 2^-22)   % a tie, to even
%!   '1e5000',                     'single', single(Inf)
%!   '-1e-4000',                   'single', -single(0)
%!   '0x1.fffffep127',             'single', realmax('single')
%!   '0x1.ffffffp127',             'single', single(Inf)         % the tie past realmax
%! };
%! for k = 1:rows (cases)
%!   y = feval (cases{k, 2}, extended (cases{k, 1}));
%!   assert (class (y), cases{k, 2});
%!   if strcmp (cases{k, 2}, 'single')
%!     assert (typecast (y, 'uint32'), typecast (cases{k, 3}, 'uint32'));
%!   else
%!     assert (y, cases{k, 3});
%!   end
%! end

%!test
%! % Shapes are kept; complex arrays give complex singles.
%! x = extended (reshape (1:6, 1, 3, 2));
%! assert (int16 (x), int16 (reshape (1:6, 1, 3, 2)));
%! assert (single (extended ([1 2], [-3 0.5])), single ([1 - 3i, 2 + 0.5i]));
%! assert (size (uint8 (extended (zeros (0, 3)))), [0 3]);
%!error <extended: int8: Octave has no complex int8 arrays \(1x2 complex extended\)> int8 (extended ([1 2], [3 4]))
