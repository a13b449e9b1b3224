% kelpin as Octave users call it, compared bit for bit with values worked out
% apart from the plug-ins (extended_bits, hex_storage); check_result and the
% other helpers are those of tests/octave/support.

%!shared nan_x87
%! nan_x87 = '#00000000000000C0FFFF';  % the x87 default NaN, FFFF C000000000000000

%!test
%! % The worked example.
%! check_result (kelpin ([1; 2; 3], [4; 5; 6]), extended_bits ([-3; 6; -3]));

%!test
%! % Shapes: a single vector on either side.
%! b = [4 1 0 0; 5 0 1 0; 6 0 0 1];
%! check_result (kelpin ([1; 2; 3], b), extended_bits ([-3 0 -3 2; 6 3 0 -1; -3 -2 1 0]));
%! check_result (kelpin (b, [1; 2; 3]), extended_bits ([3 0 3 -2; -6 -3 0 1; 3 2 -1 0]));

%!test
%! % Complex operands reach the plug-in as two blocks and come back as
%! % {real, imaginary} storage.
%! check_result (kelpin ([1; 0; 0], complex ([0; 1; 0], [0; 0; Inf])), extended_bits ([0; 0; 1]), ...
%!               hex_storage ({nan_x87, '#0000000000000080FFFF', '#00000000000000000000'}, [3 1]));

%!test
%! % One rounding per operation at a 64-bit significand, none fused.
%! check_result (kelpin (complex ([1; 0; 0], [2^32; 2^32; 0]), complex ([2^32; 2^32; 0], [0; 1; 0])), ...
%!               extended_bits ([0; 0; 0]), extended_bits ([0; 0; 1]));

%!test
%! % An empty operand gives the empty extended object ([10 0 0]).
%! check_result (kelpin (zeros (3, 0), ones (2, 2)), extended_bits (zeros (0, 0)));

%!error <Wrong data type\.> kelpin ({1, 2, 3}, [1; 2; 3])
%!error <Wrong data type\.> kelpin (storage_object (struct ('extended', 1), 'point'), [1; 2; 3])
%!error <Wrong data type\.> kelpin (@(x) x, [1; 2; 3])
%!error <Incompatible dimensions\.> kelpin (zeros (3, 4), zeros (3, 2, 2))
%!error <Incorrect number of arguments\.> kelpin ([1; 2; 3])

%!test
%! % The arithmetic switch's messages carry an identifier too.
%! code = 'try, kelpin ([1; 2; 3], [4; 5; 6]); catch err, disp (err.identifier); disp (err.message); end';
%! [status, output] = octave_child (code, 'XV_ARITHMETIC=abacus');
%! assert (status, 0);
%! assert (strsplit (strtrim (output), "\n"), ...
%!         {'kelpin:unknownArithmetic', 'XV_ARITHMETIC must be x87, software or simd.'});

%!test
%! % The messages are the plug-in's text exactly, nothing added.
%! try
%!   kelpin (zeros (3, 4), zeros (3, 5));
%!   error ('no error');
%! catch err
%!   assert (err.message, 'Incompatible dimensions.');
%! end
