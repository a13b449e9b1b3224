% Limits and kin of the extended class: eps(x), the 'like' forms of eps,
% realmax, realmin, flintmax, Inf, NaN, zeros, ones and eye, and the class
% tests isnumeric, isfloat and isa. Patterns are the format's own: exponent
% bias 16383, explicit integer bit.

%!test
%! % eps(x): the spacing at x, NaN where x is not a finite number
%! cases = {
%!   '1',                       '0000000000000080C03F'   % 2^-63
%!   '-1.5',                    '0000000000000080C03F'
%!   '0x1p70',                  '00000000000000800640'   % 2^7
%!   '0x1p-16382',              '01000000000000000000'   % the smallest normal: the denormal step
%!   '0x1p-16319',              '0000000000000080 0100'  % exponent 64: the smallest normal spacing
%!   '0',                       '01000000000000000000'
%!   '0x1p-16445',              '01000000000000000000'
%!   '#00000000000000800000',   '01000000000000000000'   % a pseudo-denormal
%!   'Inf',                     '00000000000000C0FFFF'
%!   'NaN',                     '00000000000000C0FFFF'
%!   '#0000000000000000FF3F',   '00000000000000C0FFFF'   % an unnormal
%! };
%! for k = 1:rows(cases)
%!   want = strrep(cases{k, 2}, ' ', '');
%!   assert(storageHex(eps(extended(cases{k, 1}))), {want}, cases{k, 1});
%! end
%! % the spacing is what separates x from the next value up
%! x = extended('1.5');   % an even significand: the half step is a tie back to x
%! assert(x + eps(x) > x && x + eps(x) / 2 == x);

%!test
%! % the 'like' forms: the value, its dimensions, complex like the prototype
%! x = extended(3);
%! z = extended(1, 2);
%! cases = {
%!   @eps,      '0000000000000080C03F'
%!   @realmax,  'FFFFFFFFFFFFFFFFFE7F'
%!   @realmin,  '00000000000000800100'
%!   @flintmax, '00000000000000803F40'
%!   @Inf,      '0000000000000080FF7F'
%!   @NaN,      storageHex(extended(NaN)){1}
%! };
%! for k = 1:rows(cases)
%!   f = cases{k, 1};
%!   assert(storageHex(f('like', x)), {cases{k, 2}}, func2str(f));
%!   y = f(2, 3, 'like', x);
%!   assert(isa(y, 'extended') && isequal(size(y), [2 3]) && isreal(y));
%!   assert(storageHex(y), repmat({cases{k, 2}}, 6, 1));
%!   [re, im] = storageHex(f([1 2], 'like', z));
%!   assert(im, repmat({'00000000000000000000'}, 2, 1));
%! end
%! assert(double(zeros(2, 'like', x)), zeros(2));
%! assert(double(ones(2, 3, 'like', x)), ones(2, 3));
%! assert(double(eye(3, 'like', x)), eye(3));
%! assert(double(eye([2 3], 'like', z)), complex(eye(2, 3), 0));
%! assert(size(zeros(0, 3, 'like', x)), [0 3]);
%! assert(double(flintmax('like', x) - 1) + 1, 2^64);   % 2^64 - 1 is exact in extended

%!test
%! % the class tests
%! x = extended([1 2]);
%! assert(isnumeric(x) && isfloat(x));
%! assert(isa(x, 'extended') && isa(x, 'numeric') && isa(x, 'float'));
%! assert(~isa(x, 'double') && ~isa(x, 'integer') && ~isa(x, 'single'));
%! assert(~isinteger(x));

%!error <extended: zeros: takes zeros\(..., 'like', X\)> zeros(2, extended(1))
%!error <extended: eps: takes real values> eps(extended(1, 2))
