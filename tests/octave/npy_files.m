% readnpy and writenpy against numpy itself (Debian's /usr/bin/python3 with
% python3-numpy): files numpy wrote read to the bits numpy holds after its
% own cast to long double, files we wrote load in numpy to the bits we hold,
% and every file the readers refuse is refused with its name and problem.

%!shared dir, cases, script
%! script = fullfile (getenv ('XV_SOURCE_DIR'), 'tests', 'npy', 'npy_cases.py');
%! dir = tempname ();
%! mkdir (dir);
%! [status, text] = system (sprintf ('/usr/bin/python3 %s write %s', script, dir));
%! assert (status == 0, '%s', text);
%! lines = strsplit (fileread (fullfile (dir, 'cases.txt')), "\n");
%! cases = cellfun (@(line) strsplit (line, ' '), lines(~cellfun (@isempty, lines)), ...
%!                  'UniformOutput', false);

%!test
%! % Every dtype, shapes 0, 1, 3-by-N and N-d, both orders, specials,
%! % denormals and encodings no arithmetic makes, padding full of garbage.
%! failures = {};
%! reads = cases(cellfun (@(c) strcmp (c{1}, 'read'), cases));
%! assert (numel (reads) > 40);
%! for k = 1:numel (reads)
%!   c = reads{k};
%!   dims = str2double (strsplit (c{3}, 'x'));
%!   x = readnpy (fullfile (dir, c{2}));
%!   [re, im] = storageHex (x);
%!   n = prod (dims);
%!   expected = c(5:end)';
%!   if ~strcmp (class (x), 'extended') || ~isequal (size (x), dims)
%!     failures{end + 1} = sprintf ('%s: %s of size %s', c{2}, class (x), mat2str (size (x)));
%!   elseif isreal (x) ~= strcmp (c{4}, 'real')
%!     failures{end + 1} = sprintf ('%s: complexity differs', c{2});
%!   elseif ~isequal ([re; im], expected) && n > 0
%!     failures{end + 1} = sprintf ('%s: values differ', c{2});
%!   end
%! end
%! assert (isempty (failures), strjoin (failures, "\n"));

%!test
%! % Each refusal names the file and the problem.
%! refusals = cases(cellfun (@(c) strcmp (c{1}, 'refuse'), cases));
%! assert (numel (refusals) >= 15);
%! for k = 1:numel (refusals)
%!   c = refusals{k};
%!   file = fullfile (dir, c{2});
%!   phrase = strjoin (c(3:end), ' ');
%!   try
%!     readnpy (file);
%!     error ('%s: read, expected "%s"', c{2}, phrase);
%!   catch err
%!     prefix = ['readnpy: ', file, ': '];
%!     assert (strncmp (err.message, prefix, numel (prefix)), err.message);
%!     assert (~isempty (strfind (err.message, phrase)), err.message);
%!   end
%! end

%!test
%! % Our files as numpy loads them: real and complex, scalar, empty, N-d,
%! % specials and raw encodings, and plain arrays widened first.
%! raw = {'#00000000000000000080', '#01000000000000A0FF7F', '#00000000000000800000', ...
%!        '#00000000000000400140', '#0000000000000000FF7F', '#FFFFFFFFFFFFFFFFFE7F'};
%! arrays = {extended('0.1'), reshape(extended(raw), 3, 2), ...
%!           reshape(extended(raw, fliplr(raw)), 1, 2, 3), extended(zeros(0, 3)), ...
%!           extended(complex(zeros(2, 0))), int64([-2^63, 2^62 + 1]), ...
%!           single([1e-45, -Inf; NaN, 3]), reshape(extended(1:24), 2, 3, 1, 4)};
%! lines = {};
%! for k = 1:numel (arrays)
%!   name = sprintf ('ours_%d.npy', k);
%!   writenpy (fullfile (dir, name), arrays{k});
%!   x = extended (arrays{k});
%!   [re, im] = storageHex (x);
%!   dims = strjoin (arrayfun (@num2str, size (x), 'UniformOutput', false), 'x');
%!   kinds = {'complex', 'real'};
%!   lines{end + 1} = strjoin ([{'read', name, dims, kinds{isreal(x) + 1}}, re', im'], ' ');
%! end
%! fid = fopen (fullfile (dir, 'written.txt'), 'w');
%! fprintf (fid, '%s\n', lines{:});
%! fclose (fid);
%! [status, text] = system (sprintf ('/usr/bin/python3 %s check %s', script, dir));
%! assert (status == 0, '%s', text);
%! % And they read back to the same bits.
%! for k = 1:numel (arrays)
%!   back = readnpy (fullfile (dir, sprintf ('ours_%d.npy', k)));
%!   [re, im] = storageHex (back);
%!   [re0, im0] = storageHex (extended (arrays{k}));
%!   assert ({re, im, size(back)}, {re0, im0, size(arrays{k})});
%! end

%!error <readnpy: readnpy\(FILE\) takes one file name> readnpy (3)
%!error <writenpy: X must be an extended, numeric or logical array, not cell> writenpy ('x.npy', {1})
%!error <writenpy: /nonexistent-folder/x.npy: cannot be written> writenpy ('/nonexistent-folder/x.npy', 1)

%!test
%! confirm_recursive_rmdir (false, 'local');
%! rmdir (dir, 's');
