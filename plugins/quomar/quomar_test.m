% quomar as Octave users call it, compared bit for bit with values worked out
% apart from the plug-ins (extended_bits, hex_storage); check_result and the
% other helpers are those of tests/octave/support.

%!test
%! % The worked example.
%! check_result (quomar ([1; 2; 3], [4; 5; 6]), extended_bits ([5; 7; 9]));

%!test
%! % Shapes: a single vector on either side.
%! b = [4 1 0 0; 5 0 1 0; 6 0 0 1];
%! check_result (quomar (b, [1; 1; 1]), extended_bits (b + 1));

%!test
%! % A complex operand's parts, signed zero and NaN among them, kept apart.
%! check_result (quomar (complex ([1; 2; 3], [0; -0; NaN]), [1; 1; 1]), extended_bits ([2; 3; 4]), ...
%!               extended_bits ([0; -0; NaN]));

%!test
%! % One rounding per operation at a 64-bit significand.
%! check_result (quomar ([1; 1; 1], [2^-63; 2^-64; 3 * 2^-64]), ...
%!               hex_storage ({'#0100000000000080FF3F', '#0000000000000080FF3F', ...
%!                             '#0200000000000080FF3F'}, [3 1]));

%!test
%! % Every class Octave can pass is widened exactly (or refused); expected
%! % values are the operands' own numbers, exact in a double (x + -0 is x).
%! z = -[0; 0; 0];
%! operands = {single([0.1; -2.5; 3e38]), int8([-128; 127; 0]), uint8([255; 0; 1]), ...
%!             int16([-32768; 32767; 5]), uint16([65535; 0; 7]), ...
%!             int32([-2^31; 2^31 - 1; 0]), uint32([2^32 - 1; 2^31; 0]), ...
%!             [-0; 2^-1074; -Inf], sparse([1; 0; 3])};
%! for k = 1:numel (operands)
%!   check_result (quomar (operands{k}, z), extended_bits (double (full (operands{k}))));
%! end
%! check_result (quomar (['a'; 'b'; 'c'], z), extended_bits ([97; 98; 99]));
%! check_result (quomar ([], [1; 2; 3]), extended_bits (zeros (0, 0)));
%! check_result (quomar ({}, [1; 2; 3]), extended_bits (zeros (0, 0)));

%!error <Wrong data type\.> quomar (int64 ([1; 2; 3]), [1; 2; 3])
%!error <Wrong data type\.> quomar (uint64 ([1; 2; 3]), [1; 2; 3])
%!error <Wrong data type\.> quomar ([true; false; true], [1; 2; 3])
%!error <Incompatible dimensions\.> quomar (zeros (3, 4), zeros (3, 5))
%!error <Too many output arguments\.> [a, b] = quomar ([1; 2; 3], [1; 2; 3]);

%!test
%! % With no output requested the result is still the first output (ans).
%! quomar ([1; 2; 3], [1; 1; 1]);
%! check_result (ans, extended_bits ([2; 3; 4]));
