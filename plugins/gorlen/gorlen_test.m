% gorlen as Octave users call it, compared bit for bit with values worked out
% apart from the plug-ins (extended_bits); check_result and the other helpers
% are those of tests/octave/support.

%!test
%! % The worked example.
%! check_result (gorlen (quomar ([3; 4; 0], [0; 0; 0])), extended_bits (25));

%!test
%! % Shapes: an N-D array.
%! a = reshape (1:30, 3, 2, 5);
%! check_result (gorlen (quomar (a, a)), extended_bits (sum ((2 * a) .^ 2, 1)));

%!error <Incompatible dimensions\.> gorlen (quomar ([], []))
%!error <Too many output arguments\.> [a, b] = gorlen ();
