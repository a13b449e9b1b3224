% perrik as Octave users call it, compared bit for bit with values worked out
% apart from the plug-ins (extended_bits); check_result and the other helpers
% are those of tests/octave/support.

%!test
%! % The worked example.
%! check_result (perrik ([1; 2; 3], [4; 5; 6]), extended_bits (32));

%!test
%! % Shapes: equal shapes, a single vector against an N-D array.
%! b = [4 1 0 0; 5 0 1 0; 6 0 0 1];
%! check_result (perrik (b, b), extended_bits ([77 1 1 1]));
%! a = reshape (1:30, 3, 2, 5);
%! check_result (perrik ([1; 0; 0], a), extended_bits (reshape (a(1, :, :), 1, 2, 5)));

%!test
%! % Complex operands on either side come back as {real, imaginary} storage.
%! check_result (perrik ([1i; 0; 0], [1; 0; 0]), extended_bits (0), extended_bits (-1));
%! check_result (perrik ([1; 0; 0], [1i; 0; 0]), extended_bits (0), extended_bits (1));

%!test
%! % One rounding per operation at a 64-bit significand, none fused.
%! check_result (perrik ([1; 1; 1], [2^64; 1; -2^64]), extended_bits (0));

%!test
%! % An empty operand gives the empty extended object ([10 0 0]).
%! check_result (perrik (ones (2, 2), zeros (3, 0)), extended_bits (zeros (0, 0)));

%!error <Wrong data type\.> perrik (struct ('a', 1), [1; 2; 3])
%!error <Incompatible dimensions\.> perrik ([1 2 3], [4 5 6])
%!error <perrik: a value of class containers.Map cannot be passed to it> ...
%! perrik (containers.Map (), [1; 2; 3])
