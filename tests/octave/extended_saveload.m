% save and load: a file written here loads back bit for bit, in every format
% Octave writes, for real and complex arrays and for encodings no arithmetic
% makes.

%!test
%! x = extended({'0.1', '-0', 'NaN'; '#0100000000000080FF7F', '#0000000000000000FF3F', 'Inf'});
%! z = extended(reshape(1:6, 1, 3, 2), reshape({'-0', '#00000000000000800000', '1', '2', '3', '4'}, 1, 3, 2));
%! e = extended(complex(zeros(0, 3)));
%! [xRe] = storageHex(x);
%! [zRe, zIm] = storageHex(z);
%! for format = {'-v7', '-v6', '-binary', '-text'}
%!   file = [tempname() '.mat'];
%!   save(format{1}, file, 'x', 'z', 'e');
%!   loaded = load(file);
%!   delete(file);
%!   assert(class(loaded.x), 'extended', format{1});
%!   assert(size(loaded.x), [2 3]);
%!   assert(storageHex(loaded.x), xRe, format{1});
%!   assert(isreal(loaded.x));
%!   [re, im] = storageHex(loaded.z);
%!   assert(size(loaded.z), [1 3 2]);
%!   assert(re, zRe, format{1});
%!   assert(im, zIm, format{1});
%!   assert(size(loaded.e), [0 3]);
%!   assert(~isreal(loaded.e));
%! end

%!function file = crafted (field)
%! % A text .mat file holding x, an extended object whose field is FIELD, as
%! % a file written elsewhere might: Octave writes an object's field as a 1x1
%! % cell around the value.
%! scratch = [tempname() '.txt'];
%! v = field;
%! save ('-text', scratch, 'v');
%! body = fileread (scratch);
%! delete (scratch);
%! body = body(strfind (body, '# name: v') + numel ('# name: v'):end);
%! file = [tempname() '.txt'];
%! fid = fopen (file, 'w');
%! fprintf (fid, ['# name: x\n# type: class\n# classname: extended\n# length: 1\n', ...
%!                '# name: extended\n# type: cell\n# rows: 1\n# columns: 1\n', ...
%!                '# name: <cell-element>%s'], body);
%! fclose (fid);
%!endfunction

%!test
%! % What is loaded is checked: int8 storage, leading dimension 10, one part or
%! % two of one size. Anything else is refused, saying so, before any method
%! % can trip over it.
%! one = int8 (zeros (10, 1));
%! refused = {
%!   double(one),                    'storage of class double'
%!   int16(one),                     'storage of class int16'
%!   char(one + 48),                 'storage of class char'
%!   logical(one),                   'storage of class logical'
%!   int8(zeros (9, 1)),             'storage of 9x1 int8 values, not 10 a value'
%!   int8(zeros (1, 10)),            'storage of 1x10 int8 values, not 10 a value'
%!   {one, one, one},                'a cell of 3 parts'
%!   {one},                          'a cell of 1 parts'
%!   {one, int8(zeros (10, 2))},     'an imaginary part of 10x2 storage, the real part 10x1'
%!   {one, double(one)},             'storage of class double'
%! };
%! for k = 1:rows (refused)
%!   file = crafted (refused{k, 1});
%!   try
%!     load (file);
%!     delete (file);
%!     error ('loaded: %s', refused{k, 2});
%!   catch err
%!     delete (file);
%!     assert (err.message, ['extended: loadobj: the value loaded is not an extended array (', ...
%!                           refused{k, 2}, ')']);
%!   end
%! end
%! % The same file layout holding good storage loads, real and complex.
%! storage = int8 (reshape (0:39, 10, 2, 2));
%! file = crafted (storage);
%! loaded = load (file);
%! delete (file);
%! assert (size (loaded.x), [2 2]);
%! assert (storage_of (loaded.x), storage);
%! file = crafted ({storage, -storage});
%! loaded = load (file);
%! delete (file);
%! assert (storage_of (loaded.x), {storage, -storage});
