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
