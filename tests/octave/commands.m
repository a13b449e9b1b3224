% The six commands as Octave users call them: Octave's own values in, extended
% objects out, compared bit for bit with values worked out apart from the
% plug-ins (extended_bits: a double's exact extended value from its fields;
% hex_storage: raw bytes). Every message, the banner, the argument and output
% counts, the widening of every class Octave passes, and inputs left as they were.

%!function check (result, real, imaginary)
%! assert (class (result), 'extended');
%! if nargin < 3
%!   assert (storage_of (result), real);
%! else
%!   assert (storage_of (result), {real, imaginary});
%! end
%!endfunction

%!shared nan_x87, inf_bits
%! nan_x87 = '#00000000000000C0FFFF';  % the x87 default NaN, FFFF C000000000000000
%! inf_bits = '#0000000000000080FF7F';

%!test
%! % The specification's worked examples, one per command.
%! check (kelpin ([1; 2; 3], [4; 5; 6]), extended_bits ([-3; 6; -3]));
%! check (perrik ([1; 2; 3], [4; 5; 6]), extended_bits (32));
%! check (tagsel ([1; 2; 3], 2), extended_bits ([2; 4; 6]));
%! check (quomar ([1; 2; 3], [4; 5; 6]), extended_bits ([5; 7; 9]));
%! check (lirnet (quomar ([3; 4; 0], [0; 0; 0])), extended_bits (5));
%! check (gorlen (quomar ([3; 4; 0], [0; 0; 0])), extended_bits (25));

%!test
%! % Shapes: a single vector on either side, equal shapes, N-D arrays.
%! b = [4 1 0 0; 5 0 1 0; 6 0 0 1];
%! check (kelpin ([1; 2; 3], b), extended_bits ([-3 0 -3 2; 6 3 0 -1; -3 -2 1 0]));
%! check (kelpin (b, [1; 2; 3]), extended_bits ([3 0 3 -2; -6 -3 0 1; 3 2 -1 0]));
%! check (perrik (b, b), extended_bits ([77 1 1 1]));
%! a = reshape (1:30, 3, 2, 5);
%! check (perrik ([1; 0; 0], a), extended_bits (reshape (a(1, :, :), 1, 2, 5)));
%! check (tagsel ([1; 2; 3], [1 -2 0.5 4]), extended_bits ([1; 2; 3] * [1 -2 0.5 4]));
%! check (tagsel (a, reshape (1:10, 1, 2, 5)), extended_bits (a .* reshape (1:10, 1, 2, 5)));
%! check (quomar (b, [1; 1; 1]), extended_bits (b + 1));
%! check (gorlen (quomar (a, a)), extended_bits (sum ((2 * a) .^ 2, 1)));

%!test
%! % Complex operands: Octave's interleaved values reach the plug-ins as two
%! % blocks and complex results come back as {real, imaginary} storage.
%! check (kelpin ([1; 0; 0], complex ([0; 1; 0], [0; 0; Inf])), extended_bits ([0; 0; 1]), ...
%!        hex_storage ({nan_x87, '#0000000000000080FFFF', '#00000000000000000000'}, [3 1]));
%! check (perrik ([1i; 0; 0], [1; 0; 0]), extended_bits (0), extended_bits (-1));
%! check (perrik ([1; 0; 0], [1i; 0; 0]), extended_bits (0), extended_bits (1));
%! check (lirnet (quomar ([3 + 4i; 0; 0], [0; 0; 0])), extended_bits (5));
%! check (tagsel ([1; 2; 3], complex (2, 0)), extended_bits ([2; 4; 6]), extended_bits ([0; 0; 0]));
%! check (quomar (complex ([1; 2; 3], [0; -0; NaN]), [1; 1; 1]), extended_bits ([2; 3; 4]), ...
%!        extended_bits ([0; -0; NaN]));

%!test
%! % One rounding per operation at a 64-bit significand, none fused.
%! check (quomar ([1; 1; 1], [2^-63; 2^-64; 3 * 2^-64]), ...
%!        hex_storage ({'#0100000000000080FF3F', '#0000000000000080FF3F', ...
%!                      '#0200000000000080FF3F'}, [3 1]));
%! check (perrik ([1; 1; 1], [2^64; 1; -2^64]), extended_bits (0));
%! check (kelpin (complex ([1; 0; 0], [2^32; 2^32; 0]), complex ([2^32; 2^32; 0], [0; 1; 0])), ...
%!        extended_bits ([0; 0; 0]), extended_bits ([0; 0; 1]));
%! check (tagsel ([0; 1; -2], Inf), hex_storage ({nan_x87, inf_bits, '#0000000000000080FFFF'}, [3 1]));

%!test
%! % Every class Octave can pass is widened exactly (or refused); expected
%! % values are the operands' own numbers, exact in a double (x + -0 is x).
%! z = -[0; 0; 0];
%! operands = {single([0.1; -2.5; 3e38]), int8([-128; 127; 0]), uint8([255; 0; 1]), ...
%!             int16([-32768; 32767; 5]), uint16([65535; 0; 7]), ...
%!             int32([-2^31; 2^31 - 1; 0]), uint32([2^32 - 1; 2^31; 0]), ...
%!             [-0; 2^-1074; -Inf], sparse([1; 0; 3])};
%! for k = 1:numel (operands)
%!   check (quomar (operands{k}, z), extended_bits (double (full (operands{k}))));
%! end
%! check (quomar (['a'; 'b'; 'c'], z), extended_bits ([97; 98; 99]));
%! check (quomar ([], [1; 2; 3]), extended_bits (zeros (0, 0)));
%! check (quomar ({}, [1; 2; 3]), extended_bits (zeros (0, 0)));

%!test
%! % Empty operands give the empty extended object ([10 0 0]) on either side.
%! empty = extended_bits (zeros (0, 0));
%! check (kelpin (zeros (3, 0), ones (2, 2)), empty);
%! check (perrik (ones (2, 2), zeros (3, 0)), empty);
%! check (tagsel (zeros (3, 0), [1; 2]), empty);
%! check (lirnet (storage_object (struct ('extended', zeros (10, 3, 0, 'int8')))), empty);

%!error <Wrong data type\.> quomar (int64 ([1; 2; 3]), [1; 2; 3])
%!error <Wrong data type\.> quomar (uint64 ([1; 2; 3]), [1; 2; 3])
%!error <Wrong data type\.> quomar ([true; false; true], [1; 2; 3])
%!error <Wrong data type\.> kelpin ({1, 2, 3}, [1; 2; 3])
%!error <Wrong data type\.> perrik (struct ('a', 1), [1; 2; 3])
%!error <Wrong data type\.> tagsel ([1; 2; 3], @sin)
%!error <Wrong data type\.> kelpin (storage_object (struct ('extended', 1), 'point'), [1; 2; 3])
%!error <Incompatible dimensions\.> kelpin (zeros (3, 4), zeros (3, 2, 2))
%!error <Incompatible dimensions\.> perrik ([1 2 3], [4 5 6])
%!error <Incompatible dimensions\.> tagsel (zeros (3, 4), ones (4, 1))
%!error <Incompatible dimensions\.> quomar (zeros (3, 4), zeros (3, 5))
%!error <Incompatible dimensions\.> lirnet (quomar ([1 2 3], [0 0 0]))
%!error <Incompatible dimensions\.> gorlen (quomar ([], []))
%!error <Incorrect number of arguments\.> kelpin ([1; 2; 3])
%!error <Incorrect number of arguments\.> tagsel (1, 2, 3)
%!error <Incorrect number of arguments\.> lirnet (1, 2)
%!error <Too many output arguments\.> [a, b] = quomar ([1; 2; 3], [1; 2; 3]);
%!error <Too many output arguments\.> [a, b] = gorlen ();
%!error <Wrong data type\.> kelpin (@(x) x, [1; 2; 3])
%!error <perrik: a value of class containers.Map cannot be passed to it> ...
%! perrik (containers.Map (), [1; 2; 3])

%!test
%! % Each message also carries an identifier, COMMAND:NAME, one per message, its
%! % text unchanged. An object array of more than one element is refused where
%! % the plug-in reads its element 0: after the frame's messages and after the
%! % earlier operand's own, as any operand's error comes.
%! a = storage_object (struct ('extended', {extended_bits([1; 2; 3]), extended_bits([4; 5; 6])}));
%! refused = @(command, k) sprintf ('%s: argument %d is a 1x2 array of extended objects, not one extended array.', command, k);
%! cases = {
%!   '[p, q] = kelpin (a, a);',       'kelpin:outputCount',   'Too many output arguments.'
%!   '[p, q] = gorlen ();',           'gorlen:outputCount',   'Too many output arguments.'
%!   'kelpin (a);',                   'kelpin:argumentCount', 'Incorrect number of arguments.'
%!   'lirnet (a, a);',                'lirnet:argumentCount', 'Incorrect number of arguments.'
%!   'quomar ({1}, a);',              'quomar:dataType',      'Wrong data type.'
%!   'perrik ([1 2 3], [4 5 6]);',    'perrik:dimensions',    'Incompatible dimensions.'
%!   'tagsel (zeros (3, 4), ones (4, 1));', 'tagsel:dimensions', 'Incompatible dimensions.'
%!   'kelpin (a, {1});',              'kelpin:objectArray',   refused('kelpin', 1)
%!   'perrik ([1; 2; 3], a);',        'perrik:objectArray',   refused('perrik', 2)
%!   'tagsel (a, 2);',                'tagsel:objectArray',   refused('tagsel', 1)
%!   'lirnet (a);',                   'lirnet:objectArray',   refused('lirnet', 1)
%!   'gorlen (a);',                   'gorlen:objectArray',   refused('gorlen', 1)
%!   'quomar (containers.Map (), a);', 'quomar:valueClass', 'quomar: a value of class containers.Map cannot be passed to it'};
%! for k = 1:rows (cases)
%!   try
%!     eval (cases{k, 1});
%!     error ('no error: %s', cases{k, 1});
%!   catch err
%!     assert ({err.identifier, err.message}, cases(k, 2:3), cases{k, 1});
%!   end
%! end
%! % A 1-by-1 object array is one object.
%! check (quomar (storage_object (struct ('extended', extended_bits ([1; 2; 3]))), [1; 1; 1]), ...
%!        extended_bits ([2; 3; 4]));

%!test
%! % The arithmetic switch's messages carry theirs too.
%! code = 'try, kelpin ([1; 2; 3], [4; 5; 6]); catch err, disp (err.identifier); disp (err.message); end';
%! [status, output] = octave_child (code, 'XV_ARITHMETIC=abacus');
%! assert (status, 0);
%! assert (strsplit (strtrim (output), "\n"), ...
%!         {'kelpin:unknownArithmetic', 'XV_ARITHMETIC must be x87, software or simd.'});

%!test
%! % The messages are the plug-ins' text exactly, nothing added.
%! try
%!   kelpin (zeros (3, 4), zeros (3, 5));
%!   error ('no error');
%! catch err
%!   assert (err.message, 'Incompatible dimensions.');
%! end

%!test
%! % Without arguments each prints its banner, exactly, and returns nothing.
%! names = {'kelpin', 'perrik', 'tagsel', 'quomar', 'lirnet', 'gorlen'};
%! titles = {'Vector cross product.', 'Vector dot product.', 'Vector multiplication.', ...
%!           'Vector addition.', 'Vector length.', 'Vector norm.'};
%! for k = 1:numel (names)
%!   printed = evalc (names{k});
%!   assert (printed, sprintf ("\n%s\n\n\tExtended-precision 3-vector toolbox, 2026.\n\n", ...
%!                             titles{k}));
%!   assert (strfind (get_help_text (names{k}), [' = ', names{k}, ' (']) > 0);
%! end

%!test
%! % With no output requested the result is still the first output (ans).
%! quomar ([1; 2; 3], [1; 1; 1]);
%! check (ans, extended_bits ([2; 3; 4]));

%!test
%! % Inputs are left as they were: doubles, complex doubles, both parts of an
%! % extended object's storage.
%! a = complex ([1 0; 2 -1; 3 4], [0 1; -0 2; NaN 3]);
%! x = quomar (a, [0; 0; 0]);
%! % Copies made by arithmetic, not shared with the values passed.
%! before = {typecast(real (a(:)), 'uint8'), typecast(imag (a(:)), 'uint8'), ...
%!           cellfun(@(part) part + 0, storage_of (x), 'UniformOutput', false)};
%! y = kelpin (x, a);
%! y = tagsel (x, [2 3]);
%! y = lirnet (x);
%! assert (typecast (real (a(:)), 'uint8'), before{1});
%! assert (typecast (imag (a(:)), 'uint8'), before{2});
%! assert (storage_of (x), before{3});

%!test
%! % Used again after clear: the command is unloaded and loaded anew (its
%! % exit hook and a fresh template: bridge.m counts them).
%! x = quomar ([1; 2; 2], [0; 0; 0]);
%! c = quomar (complex ([1; 2; 2], [0; 1; -1]), [0; 0; 0]);
%! assert (storage_of (gorlen (x)), extended_bits (9));
%! clear gorlen quomar
%! assert (storage_of (gorlen (x)), extended_bits (9));
%! clear functions
%! assert (storage_of (gorlen (x)), extended_bits (9));
%! % Results outlive the file that made them: their blocks are Octave's.
%! assert (storage_of (c), {extended_bits([1; 2; 2]), extended_bits([0; 1; -1])});
%! c = [];
%! x = [];
