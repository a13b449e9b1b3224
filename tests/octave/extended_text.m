% extended(TEXT) reads each row or cell as one number literal, exactly.
% Expected bits: decimal values rounded by hand (exact arithmetic) to a 64-bit
% significand, nearest even; raw '#' values are their own bits.

%!test
%! % literal, bits
%! cases = {
%!   '0.1',                          'CDCCCCCCCCCCCCCCFB3F'  % not the double's 00D0...
%!   '1',                            '0000000000000080FF3F'
%!   '  -2  ',                       '000000000000008000C0'
%!   '- 2',                          '000000000000008000C0'
%!   '+0.5',                         '0000000000000080FE3F'
%!   '-0',                           '00000000000000000080'
%!   '0x1.8p1',                      '00000000000000C00040'
%!   '-0x1p-16445',                  '01000000000000000080'  % smallest denormal
%!   '1.18973149535723176502e+4932', 'FFFFFFFFFFFFFFFFFE7F'  % largest finite
%!   '1e5000',                       '0000000000000080FF7F'  % overflows to Inf
%!   '2e-4951',                      '01000000000000000000'  % 0.55 of the smallest denormal
%!   '1e-4951',                      '00000000000000000000'  % 0.27 of it: rounds to +0
%!   '18446744073709551615',         'FFFFFFFFFFFFFFFF3E40'  % 2^64 - 1, exact
%!   '18446744073709551617',         '00000000000000803F40'  % 2^64 + 1: a tie, to even 2^64
%!   'Inf',                          '0000000000000080FF7F'
%!   '-Inf',                         '0000000000000080FFFF'
%!   'NaN',                          '00000000000000C0FFFF'  % the default NaN
%!   '#0100000000000080FF7F',        '0100000000000080FF7F'  % signalling NaN kept
%!   '#0000000000000000FF3F',        '0000000000000000FF3F'  % unnormal kept
%! };
%! for k = 1:rows(cases)
%!   assert(storageHex(extended(cases{k, 1})), cases(k, 2), cases{k, 1});
%! end

%!test
%! % A char matrix is a column of its rows; a cell array keeps its shape.
%! x = extended(['1  '; '0.5'; 'Inf']);
%! assert(size(x), [3 1]);
%! assert(storageHex(x), {'0000000000000080FF3F'; '0000000000000080FE3F'; '0000000000000080FF7F'});
%! y = extended({'1', '-1'; '2', '#00000000000000000000'});
%! assert(size(y), [2 2]);
%! assert(storageHex(y), {'0000000000000080FF3F'; '00000000000000800040'; '0000000000000080FFBF'; '00000000000000000000'});
%! % character codes stay available
%! assert(storageHex(extended(double('a'))), {'00000000000000C20540'});

%!test
%! % many texts in one cell array, against the exact widening of the same
%! % integers, and literals of many digits
%! n = 2000;
%! texts = reshape(strtrim(cellstr(num2str((1:n)' - 1000))), 40, []);
%! x = extended(texts);
%! assert(size(x), [40 n / 40]);
%! assert(storageHex(x), storageHex(extended(reshape((1:n) - 1000, 40, []))));
%! padding = repmat('0', 1, 1e5);
%! cases = {
%!   ['1.', padding],                        '0000000000000080FF3F'
%!   ['0.', padding, '1e100001'],            '0000000000000080FF3F'
%!   ['-1', padding, 'e-100000'],            '0000000000000080FFBF'
%!   ['1.0000000000000000000542101086242752217003726400434970855712890625', padding], ...
%!                                         '0000000000000080FF3F'  % 1 + 2^-64: a tie, to even
%!   ['1.0000000000000000000542101086242752217003726400434970855712890625', padding, '1'], ...
%!                                         '0100000000000080FF3F'  % just past the tie
%! };
%! for k = 1:rows(cases)
%!   assert(isequal(storageHex(extended(cases{k, 1})), cases(k, 2)), 'case %d', k);
%! end

%!error <'abc' is not a number> extended('abc')
%!error <'1\+2' is not a number> extended('1+2')
%!error <'1 2' is not a number> extended('1 2')
%!error <'3i' is not a number> extended('3i')
%!error <'#0123' is not a number> extended('#0123')
%!error <'1.2.3' is not a number> extended({'1', '1.2.3'})
%!error <'' is not a number> extended({''})
%!error <cannot read> extended('')
%!error <not a char row> extended({'1'; 2})
