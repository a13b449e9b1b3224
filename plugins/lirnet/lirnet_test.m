% lirnet as Octave users call it, compared bit for bit with values worked out
% apart from the plug-ins (extended_bits); check_result and the other helpers
% are those of tests/octave/support.

%!test
%! % The worked example.
%! check_result (lirnet (quomar ([3; 4; 0], [0; 0; 0])), extended_bits (5));

%!test
%! % A complex vector's length is real.
%! check_result (lirnet (quomar ([3 + 4i; 0; 0], [0; 0; 0])), extended_bits (5));

%!test
%! % An empty operand gives the empty extended object ([10 0 0]).
%! check_result (lirnet (storage_object (struct ('extended', zeros (10, 3, 0, 'int8')))), ...
%!               extended_bits (zeros (0, 0)));

%!error <Incompatible dimensions\.> lirnet (quomar ([1 2 3], [0 0 0]))
%!error <Incorrect number of arguments\.> lirnet (1, 2)
