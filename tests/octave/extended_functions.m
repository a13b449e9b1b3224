% Functions of one extended value: sqrt, abs, sign and the tests of kind,
% on the bits. Expected patterns are worked by hand or from integer square
% roots (sqrt(2) rounded: 0xB504F333F9DE6484, the next bit 0).

%!shared z, m, one, mone, two, half
%! z = '00000000000000000000';
%! m = '00000000000000000080';
%! one = '0000000000000080FF3F';
%! mone = '0000000000000080FFBF';
%! two = '00000000000000800040';
%! half = '0000000000000080FE3F';

%!test
%! % real square roots, and a negative real giving the complex result
%! cases = {
%!   '4',                        two,                    {}
%!   '2',                        '8464DEF933F304B5FF3F', {}
%!   '0.25',                     half,                   {}
%!   '-0',                       m,                      {}
%!   'Inf',                      '0000000000000080FF7F', {}
%!   '#0100000000000080FF7F',    '01000000000000C0FF7F', {}   % a signalling NaN quieted
%!   '#0000000000000000FF3F',    '00000000000000C0FFFF', {}   % an unnormal: the default NaN
%!   '-4',                       z,                      two
%!   '-Inf',                     z,                      '0000000000000080FF7F'
%! };
%! for k = 1:rows(cases)
%!   [re, im] = storageHex(sqrt(extended(cases{k, 1})));
%!   assert(re, {cases{k, 2}}, cases{k, 1});
%!   if isempty(cases{k, 3})
%!     assert(im, {});
%!   else
%!     assert(im, {cases{k, 3}});
%!   end
%! end
%! % one negative value makes the whole result complex, the others with +0
%! [re, im] = storageHex(sqrt(extended([4 -4])));
%! assert(re, {two; z});
%! assert(im, {z; two});

%!test
%! % complex square roots in the stated order: exact where the steps are
%! assert(double(sqrt(extended(3, 4))), 2 + 1i);
%! assert(double(sqrt(extended(-3, 4))), 1 + 2i);
%! assert(double(sqrt(extended(-3, -4))), 1 - 2i);
%! assert(double(sqrt(extended(-4, 0))), 2i);
%! [re, im] = storageHex(sqrt(extended(0, -0)));
%! assert(re, {z});
%! assert(im, {m});

%!test
%! % abs clears the sign bit of any pattern; complex: the rounded modulus
%! [re, im] = storageHex(abs(extended({'-0'; '-3'; '#0100000000000080FFFF'; '#0000000000000000FFBF'})));
%! assert(re, {z; '00000000000000C00040'; '0100000000000080FF7F'; '0000000000000000FF3F'});
%! assert(im, {});
%! assert(double(abs(extended([3 -5], [4 12]))), [5 13]);
%! assert(isreal(abs(extended(3, 4))));
%! assert(storageHex(abs(extended(1, 1))), {'8464DEF933F304B5FF3F'});   % sqrt(2) rounded once

%!test
%! % sign
%! [re, im] = storageHex(sign(extended({'-3'; '0x1p-16445'; '-0'; '#0100000000000080FF7F'; '#0000000000000000FF3F'})));
%! assert(re, {mone; one; m; '01000000000000C0FF7F'; '00000000000000C0FFFF'});
%! assert(double(sign(extended([3 0], [4 0]))), [0.6 + 0.8i, 0], eps);
%! assert(double(sign(extended(0, -2))), -1i);

%!test
%! % floor, ceil, round, fix: on values exact as doubles, the doubles' own results
%! v = [-2.5 -1.5 -0.5 -0.4 0 0.4 0.5 1.5 2.5 3 -7.25 1e10+0.5 2^-1074 -2^60-1 2^70];
%! fs = {@floor, @ceil, @round, @fix};
%! for k = 1:numel(fs)
%!   assert(isequal(double(fs{k}(extended(v))), fs{k}(v)), func2str(fs{k}));
%!   assert(double(fs{k}(extended(v, -v))), complex(fs{k}(v), fs{k}(-v)));
%! end
%! % beyond doubles: the last fraction bit, the carry into a new exponent, signed zeros
%! cases = {
%!   @ceil,  '0x1.fffffffffffffffep62', '00000000000000803E40'   % 2^63 - 1/2 up to 2^63
%!   @floor, '0x1.fffffffffffffffep62', 'FEFFFFFFFFFFFFFF3D40'   % 2^63 - 1
%!   @round, '0x1.fffffffffffffffep62', '00000000000000803E40'   % a half: away from zero
%!   @round, '-0x1.fffffffffffffffcp62', 'FEFFFFFFFFFFFFFF3DC0'  % an integer stays
%!   @fix,   '-0x1p-16445',             '00000000000000000080'   % -0
%!   @ceil,  '-0.5',                    '00000000000000000080'   % -0
%!   @floor, '0x1p-16445',              '00000000000000000000'
%!   @round, '-0.5',                    '0000000000000080FFBF'   % -1
%!   @round, '0x1.fffffffffffffffep-2', '00000000000000000000'   % just below a half
%!   @floor, '-Inf',                    '0000000000000080FFFF'
%!   @fix,   '#0100000000000080FF7F',   '01000000000000C0FF7F'   % quieted
%!   @ceil,  '#0000000000000000FF3F',   '00000000000000C0FFFF'   % an unnormal
%! };
%! for k = 1:rows(cases)
%!   assert(storageHex(cases{k, 1}(extended(cases{k, 2}))), {cases{k, 3}}, ...
%!          [func2str(cases{k, 1}), ' ', cases{k, 2}]);
%! end

%!test
%! % rem exact and mod: small integers as doubles give them too; the rest are
%! % exact remainders worked in integer (and rational) arithmetic
%! x = [7 -7 7 -7 5.5 -5.5 0 3 -3 4];
%! y = [3 3 -3 -3 2 2 3 -2 2 2];
%! assert(isequal(double(rem(extended(x), y)), rem(x, y)));
%! assert(isequal(double(mod(extended(x), y)), mod(x, y)));
%! assert(isequal(double(rem(x, extended(y))), rem(x, y)));
%! assert(isequal(double(mod(extended([7; -7]), [3 -3])), mod([7; -7], [3 -3])));
%! cases = {
%!   'rem', extended('0x1p64'),    3,         1                       % 2^64 = 4^32, 1 mod 3
%!   'rem', extended('0x1p16383'), 3,         2                       % an odd power of 2
%!   'rem', extended(1e300),       7,         1                       % the double 1e300 is an integer
%!   'rem', extended(0.1),         0.03,      0.010000000000000009    % 0.1 - 3*0.03, exact, then to double
%!   'rem', extended(1),           1e-300,    8.963186528039712e-301
%!   'rem', extended(3),           Inf,       3
%!   'mod', extended(-1),          Inf,       Inf                     % -1 + Inf
%!   'mod', extended(5),           0,         5
%!   'mod', extended(-5),          0,         -5
%!   'rem', extended(5),           0,         NaN
%!   'rem', extended(-Inf),        2,         NaN
%!   'mod', extended(Inf),         2,         NaN
%!   'rem', extended(7 * 2^-1074), 2^-1073,   2^-1074                 % denormals
%! };
%! for k = 1:rows(cases)
%!   got = double(feval(cases{k, 1}, cases{k, 2}, cases{k, 3}));
%!   want = cases{k, 4};
%!   assert(isequal(got, want) || (isnan(want) && isnan(got)), sprintf('case %d', k));
%! end
%! % the remainder keeps the dividend's sign, a zero too; mod's sum is rounded once
%! assert(storageHex(rem(extended(-6), 3)), {'00000000000000000080'});
%! assert(storageHex(rem(extended('-0x1p-16445'), 1)), {'01000000000000000080'});
%! assert(storageHex(mod(extended('-0x1p-65'), 1)), {'0000000000000080FF3F'});   % 1 - 2^-65: a tie, to even 1
%! assert(storageHex(mod(extended('-0x1p-64'), 1)), {'FFFFFFFFFFFFFFFFFE3F'});   % 1 - 2^-64 is exact
%! assert(storageHex(rem(extended('#0100000000000080FF7F'), 2)), {'01000000000000C0FF7F'});

%!error <extended: rem: takes real values> rem(extended(1, 1), 2)
%!error <extended: mod: sizes 1x2 and 1x3 do not agree> mod(extended([1 2]), [1 2 3])

%!test
%! % isnan, isinf, isfinite on every kind of encoding, real and complex
%! x = extended({'1'; 'NaN'; 'Inf'; '-Inf'; '0x1p-16445'; '#00000000000000800000'; ...
%!               '#0000000000000000FF3F'; '#0000000000000000FF7F'; '#0100000000000000FF7F'});
%! assert(isnan(x), logical([0 1 0 0 0 0 1 1 1])');
%! assert(isinf(x), logical([0 0 1 1 0 0 0 0 0])');
%! assert(isfinite(x), logical([1 0 0 0 1 1 0 0 0])');
%! y = extended([1 1 NaN Inf], [NaN Inf 0 0]);
%! assert(isnan(y), logical([1 0 1 0]));
%! assert(isinf(y), logical([0 1 0 1]));
%! assert(isfinite(y), false(1, 4));
%! assert(size(isnan(extended(zeros(2, 0)))), [2 0]);
