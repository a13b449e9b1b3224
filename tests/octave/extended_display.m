% disp and display. Each value shows the shortest decimal that reads back to
% its 80 bits; the expected digits were found with exact rational arithmetic
% (nearest p-digit decimal for p = 1, 2, ..., rounded back to 64 bits).

%!test
%! % bits, text
%! cases = {
%!   'CDCCCCCCCCCCCCCCFB3F', '0.1'                          % 0.1 correctly rounded
%!   '00D0CCCCCCCCCCCCFB3F', '0.10000000000000000555'       % the double 0.1 widened
%!   '0100000000000080FF3F', '1.0000000000000000001'        % 1 + 2^-63
%!   'FFFFFFFFFFFFFFFFFE7F', '1.189731495357231765e+4932'   % largest finite
%!   '01000000000000000000', '4e-4951'                      % smallest denormal
%!   'FFFFFFFFFFFFFF7F0000', '3.362103143112093506e-4932'   % largest denormal
%!   '0000000000000080FF3F', '1'
%!   '000000000000008000C0', '-2'
%!   '00000000000000A0FE3F', '0.625'
%!   '00000000000000000000', '0'
%!   '00000000000000000080', '-0'
%!   '0000000000000080FF7F', 'Inf'
%!   '0000000000000080FFFF', '-Inf'
%!   '00000000000000C0FFFF', 'NaN'                          % the default NaN
%!   '00000000000000C0FF7F', '-NaN'                         % its negation: Octave's NaN widened
%!   '01000000000000C0FF7F', '#01000000000000C0FF7F'        % quiet NaN with a payload
%!   '0100000000000080FF7F', '#0100000000000080FF7F'        % signalling NaN
%!   '0000000000000040FF7F', '#0000000000000040FF7F'        % pseudo-NaN
%!   '0000000000000000FF7F', '#0000000000000000FF7F'        % pseudo-infinity
%!   '00000000000000800000', '#00000000000000800000'        % pseudo-denormal
%!   '0000000000000000FF3F', '#0000000000000000FF3F'        % unnormal
%!   '00807A17B726D7D84440', '1e+21'                        % 10^21
%!   '000062ACC5EB78AD41C0', '-100000000000000000000'       % -10^20 still written out
%!   '2384471B47ACC5A7EE3F', '0.00001'
%!   'B6696CAF05BD3786EB3F', '1e-06'
%!   'A245B6F3FD6420F10F40', '123456.789'
%!   'ABAAAAAAAAAAAAAAFD3F', '0.33333333333333333334'       % 1/3 rounded
%! };
%! for k = 1:rows(cases)
%!   x = extended(['#' cases{k, 1}]);
%!   assert(evalc('disp(x)'), [cases{k, 2} "\n"], cases{k, 1});
%!   assert(storageHex(extended(cases{k, 2})), cases(k, 1), cases{k, 2});
%! end

%!test
%! % display: name, scalars, empty arrays, complex values
%! x = extended('0.1');
%! assert(evalc('x'), "x = 0.1\n");
%! assert(evalc('display(x)'), "x = 0.1\n");
%! e = extended(zeros(0, 3));
%! assert(evalc('e'), "e = [](0x3)\n");
%! assert(evalc('disp(e)'), "[](0x3)\n");
%! z = extended(1, -2);
%! assert(evalc('z'), "z = 1 - 2i\n");
%! w = extended(-0, {'NaN'});
%! assert(evalc('w'), "w = -0 + NaNi\n");

%!test
%! % matrices: each column as wide as its widest entry, points aligned, a
%! % place for the sign where no entry of the column has one
%! x = extended([1 -2.5; 30 0.625]);
%! assert(evalc('x'), "x =\n\n    1  -2.5  \n   30   0.625\n\n");
%! assert(evalc('disp(x)'), "    1  -2.5  \n   30   0.625\n");
%! y = extended([1 2; 3 4]);
%! assert(evalc('y'), "y =\n\n   1   2\n   3   4\n\n");
%! z = extended([1 2], [-3 40]);
%! assert(evalc('z'), "z =\n\n   1 - 3i   2 + 40i\n\n");
%! w = extended({'1', '1e10', '1e-5'});
%! assert(evalc('w'), "w =\n\n   1   10000000000   0.00001\n\n");
%! n = extended({'NaN'; '-NaN'; '1.5'});
%! assert(evalc('n'), "n =\n\n   NaN\n  -NaN\n   1.5\n\n");
%! % Octave's own NaN has the sign bit clear: the reader's -NaN
%! assert(evalc('disp(extended([NaN; -NaN]))'), "  -NaN\n   NaN\n");
%! s = extended({'#0100000000000080FF7F'; '1'});
%! assert(evalc('s'), "s =\n\n   #0100000000000080FF7F\n                       1\n\n");

%!test
%! % N-D arrays: one page per 2-D slice, as Octave shows doubles
%! x = extended(reshape(1:8, 2, 2, 2));
%! assert(evalc('x'), ["x =\n\nans(:,:,1) =\n\n   1   3\n   2   4\n\n" ...
%!                     "ans(:,:,2) =\n\n   5   7\n   6   8\n\n"]);
%! y = extended(reshape(1:4, 1, 1, 2, 2));
%! assert(evalc('y'), ["y =\n\nans(:,:,1,1) = 1\nans(:,:,2,1) = 2\n" ...
%!                     "ans(:,:,1,2) = 3\nans(:,:,2,2) = 4\n\n"]);
%! assert(evalc('disp(y)'), ["ans(:,:,1,1) = 1\nans(:,:,2,1) = 2\n" ...
%!                           "ans(:,:,1,2) = 3\nans(:,:,2,2) = 4\n"]);

%!test
%! % wide arrays split into groups of as many columns as fit the 80-column window
%! x = extended(10:39);
%! assert(evalc('x'), ["x =\n\n Columns 1 through 16:\n\n" sprintf('%5d', 10:25) "\n\n" ...
%!                     " Columns 17 through 30:\n\n" sprintf('%5d', 26:39) "\n\n"]);
%! y = extended(10:26);
%! assert(evalc('y'), ["y =\n\n Columns 1 through 16:\n\n" sprintf('%5d', 10:25) "\n\n" ...
%!                     " Column 17:\n\n" sprintf('%5d', 26) "\n\n"]);
%! z = extended(10:27);
%! assert(evalc('disp(z)'), [" Columns 1 through 16:\n\n" sprintf('%5d', 10:25) "\n\n" ...
%!                          " Columns 17 and 18:\n\n" sprintf('%5d', 26:27) "\n"]);
%! % one digit takes 4 characters, two take 5: 1 to 17 fill 76
%! w = extended(1:30);
%! assert(evalc('w'), ["w =\n\n Columns 1 through 17:\n\n" sprintf('%4d', 1:9) ...
%!                     sprintf('%5d', 10:17) "\n\n Columns 18 through 30:\n\n" ...
%!                     sprintf('%5d', 18:30) "\n\n"]);

%!test
%! % what display shows reads back to the same bits, for every special value
%! values = extended({'0.1'; '-0'; 'NaN'; '-NaN'; '-Inf'; '#0100000000000080FF7F'; ...
%!                    '#0000000000000000FF3F'; '#00000000000000800000'; '0x1p-16445'});
%! texts = strtrim(strsplit(strtrim(evalc('disp(values)')), "\n"));
%! assert(storageHex(extended(texts(:))), storageHex(values));
