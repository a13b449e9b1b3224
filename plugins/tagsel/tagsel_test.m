% tagsel as Octave users call it, compared bit for bit with values worked out
% apart from the plug-ins (extended_bits, hex_storage); check_result and the
% other helpers are those of tests/octave/support.

%!test
%! % The worked example.
%! check_result (tagsel ([1; 2; 3], 2), extended_bits ([2; 4; 6]));

%!test
%! % Shapes: a single vector times a row of scalars, N-D arrays.
%! a = reshape (1:30, 3, 2, 5);
%! check_result (tagsel ([1; 2; 3], [1 -2 0.5 4]), extended_bits ([1; 2; 3] * [1 -2 0.5 4]));
%! check_result (tagsel (a, reshape (1:10, 1, 2, 5)), extended_bits (a .* reshape (1:10, 1, 2, 5)));

%!test
%! % A complex scalar comes back as {real, imaginary} storage.
%! check_result (tagsel ([1; 2; 3], complex (2, 0)), extended_bits ([2; 4; 6]), extended_bits ([0; 0; 0]));

%!test
%! % Zero times infinity is the x87 default NaN (FFFF C000000000000000).
%! check_result (tagsel ([0; 1; -2], Inf), ...
%!               hex_storage ({'#00000000000000C0FFFF', '#0000000000000080FF7F', ...
%!                             '#0000000000000080FFFF'}, [3 1]));

%!test
%! % An empty operand gives the empty extended object ([10 0 0]).
%! check_result (tagsel (zeros (3, 0), [1; 2]), extended_bits (zeros (0, 0)));

%!error <Wrong data type\.> tagsel ([1; 2; 3], @sin)
%!error <Incompatible dimensions\.> tagsel (zeros (3, 4), ones (4, 1))
%!error <Incorrect number of arguments\.> tagsel (1, 2, 3)
