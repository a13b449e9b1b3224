% What every command shares as Octave users call it, the commands taken from
% the catalog where a case runs over each: message identifiers, the banner and
% help, inputs left as they were, unloading. Each command's own cases live in
% its folder (plugins/NAME/NAME_test.m), compared bit for bit the same way
% (extended_bits: a double's exact extended value from its fields).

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
%! check_result (quomar (storage_object (struct ('extended', extended_bits ([1; 2; 3]))), [1; 1; 1]), ...
%!               extended_bits ([2; 3; 4]));

%!test
%! % Without arguments each command of the catalog prints its banner, exactly,
%! % and returns nothing. The first six rows, never reordered, are the
%! % toolbox's own commands and titles.
%! rows = regexp (fileread (fullfile (getenv ('XV_SOURCE_DIR'), 'plugins', 'catalog.txt')), ...
%!                '^plugin (\S+) \S+ \S+ \S+ ([^\n]*)$', 'tokens', 'lineanchors');
%! rows = vertcat (rows{:});
%! names = rows(:, 1)';
%! titles = rows(:, 2)';
%! assert ({names(1:6), titles(1:6)}, ...
%!         {{'kelpin', 'perrik', 'tagsel', 'quomar', 'lirnet', 'gorlen'}, ...
%!          {'Vector cross product.', 'Vector dot product.', 'Vector multiplication.', ...
%!           'Vector addition.', 'Vector length.', 'Vector norm.'}});
%! for k = 1:numel (names)
%!   printed = evalc (names{k});
%!   assert (printed, sprintf ("\n%s\n\n\tExtended-precision 3-vector toolbox, 2026.\n\n", ...
%!                             titles{k}));
%!   assert (strfind (get_help_text (names{k}), [' = ', names{k}, ' (']) > 0);
%! end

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
