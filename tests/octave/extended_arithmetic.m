% Element-wise arithmetic of the extended class: implicit expansion, the
% widening of other operands, rounding, the complex forms and the messages.
% Integer-valued operands make double arithmetic an exact reference.

%!test
%! % implicit expansion: sizes that pair, and the result's shape and values
%! shapes = {
%!   [3 4],      [3 4]
%!   [1 1],      [2 5]
%!   [2 5],      [1 1]
%!   [3 1],      [1 4]
%!   [1 4],      [3 1]
%!   [3 4],      [1 4]
%!   [2 1 3],    [1 4]
%!   [2 3 1 2],  [2 1 4]
%!   [0 3],      [1 3]
%!   [1 0],      [5 1]
%! };
%! ops = {@plus, @minus, @times};
%! for k = 1:rows(shapes)
%!   A = round(100 * rand(shapes{k, 1})) - 50;
%!   B = round(100 * rand(shapes{k, 2})) - 50;
%!   for f = 1:numel(ops)
%!     C = ops{f}(extended(A), extended(B));
%!     assert(isa(C, 'extended'));
%!     assert(size(C), size(ops{f}(A, B)));
%!     assert(double(C), ops{f}(A, B));
%!     assert(double(ops{f}(A, extended(B))), ops{f}(A, B));
%!     assert(double(ops{f}(extended(A), B)), ops{f}(A, B));
%!   end
%!   assert(double(extended(A) ./ extended(B + (B == 0))), A ./ (B + (B == 0)));
%!   assert(double(extended(A + (A == 0)) .\ extended(B)), (A + (A == 0)) .\ B);
%! end

%!test
%! % operands of every class, widened exactly; the result is extended
%! operands = {int8(-7), uint8(200), int16(-300), uint16(60000), int32(-7e8), ...
%!             uint32(4e9), single(0.1), 0.1, true, 'a', int64(-2)^62 - 1, ...
%!             uint64(18446744073709551615)};
%! for k = 1:numel(operands)
%!   exact = operands{k};
%!   if ischar(exact)
%!     exact = double(exact);   % extended() reads text as a literal
%!   end
%!   % 0 + x is x for every non-zero x: the sum shows the widening itself
%!   assert(storageHex(extended(0) + operands{k}), storageHex(extended(exact)));
%!   assert(storageHex(operands{k} + extended(0)), storageHex(extended(exact)));
%!   assert(isa(operands{k} - extended(1), 'extended'));
%! end
%! % 2^64 - 1 and 2^63 + 1 exactly, where a double would round them
%! assert(storageHex(extended(0) + uint64(18446744073709551615)), {'FFFFFFFFFFFFFFFF3E40'});
%! assert(storageHex(extended(1) + uint64(9223372036854775808)), {'01000000000000803E40'});

%!test
%! % each real result is rounded once, to nearest even
%! cases = {
%!   '1',  '0x1p-64',     @plus,  '0000000000000080FF3F'   % a tie: to even 1
%!   '1',  '0x3p-64',     @plus,  '0200000000000080FF3F'   % a tie: to even 1 + 2^-62
%!   '1',  '0x1p-64',     @minus, 'FFFFFFFFFFFFFFFFFE3F'   % exact below 1
%!   '0x1.0000000000000002p0', '0x1.0000000000000002p0', @times, '0200000000000080FF3F'
%!   '1',  '3',           @rdivide, 'ABAAAAAAAAAAAAAAFD3F' % 1/3 rounded up
%!   '2',  '3',           @rdivide, 'ABAAAAAAAAAAAAAAFE3F'
%!   '0x1p16383', '2',    @times, '0000000000000080FF7F' % overflow
%!   '1',  '0',           @rdivide, '0000000000000080FF7F' % +Inf
%!   '-1', '0',           @rdivide, '0000000000000080FFFF' % -Inf
%!   '0',  '0',           @rdivide, '00000000000000C0FFFF' % default NaN
%!   'Inf', 'Inf',        @minus, '00000000000000C0FFFF'   % default NaN
%!   '0x1p-16445', '0.5', @times, '00000000000000000000'   % the smallest denormal halved: a tie, to even 0
%! };
%! for k = 1:rows(cases)
%!   got = storageHex(cases{k, 3}(extended(cases{k, 1}), extended(cases{k, 2})));
%!   assert(got, {char(cases{k, 4})}, sprintf('%s %s %s', cases{k, 1}, func2str(cases{k, 3}), cases{k, 2}));
%! end

%!test
%! % complex operands: the products' order, and no term from a real operand
%! a = extended([1 -5], [2 10]);
%! b = extended(3, 4);
%! assert(double(a .* b), [-5+10i, -55+10i]);
%! assert(double(a ./ b), [0.44+0.08i, 1+2i], 1e-15);
%! assert(double(extended(-5, 10) ./ b), 1 + 2i);        % exact in the scaled form
%! assert(double(extended(2) .* extended(Inf, 1)), complex(Inf, 2));
%! assert(double(extended(Inf, 1) .* extended(2)), complex(Inf, 2));
%! assert(double(extended(1, Inf) + 2), complex(3, Inf));
%! % a real minuend leaves the negated imaginary part: -0 for +0
%! [re, im] = storageHex(5 - extended(1, 0));
%! assert(re, {'00000000000000800140'});
%! assert(im, {'00000000000000000080'});
%! [re, im] = storageHex(extended(1, 0) - 5);
%! assert(im, {'00000000000000000000'});
%! % a real dividend by a complex divisor, both branches of the scaled form
%! assert(double(extended(25) ./ extended([3 4], [4 3])), [3-4i, 4-3i]);
%! assert(double(complex(1, 2) + extended(1)), complex(2, 2));

%!test
%! % unary plus keeps every pattern; NaN payloads pass through the arithmetic quieted
%! x = extended({'#0100000000000080FF7F'; '#0000000000000000FF3F'});
%! assert(storageHex(+x), storageHex(x));
%! assert(storageHex(x(1) + 1), {'01000000000000C0FF7F'});
%! assert(storageHex(x(2) + 1), {'00000000000000C0FFFF'});   % an unnormal is invalid

%!test
%! % 3-row blocks times a row (or a scalar), and same-shape sums, go through the
%! % scaling and addition plug-ins' kernels; transposed operands and minus take
%! % the class's own, and the plug-ins themselves compute the same: all agree bit for bit
%! rand('seed', 7);
%! A = extended(rand(3, 40) .* 10 .^ round(20 * rand(3, 40)), rand(3, 40));
%! S = extended(rand(1, 40) - 0.5, rand(1, 40));
%! B = extended(rand(3, 40) * 1e-7, rand(3, 40) - 0.5);
%! parts = @(x) {storageHex(real(x)), storageHex(imag(x))};
%! assert(parts(A .* S), parts((A.' .* S.').'));
%! assert(parts(A .* S), parts(tagsel(A, S)));
%! assert(parts(real(A) .* S(1)), parts((real(A).' .* S(1)).'));
%! % minus has no plug-in path, and -((-a) - b) is a + b exactly
%! assert(parts(A + B), parts(-((-A) - B)));
%! assert(parts(A + B), parts(quomar(A, B)));
%! assert(parts(real(A) + real(B)), parts(-((-real(A)) - real(B))));

%!test
%! % matrix forms: a scalar side is element-wise, two matrices multiply
%! A = [1 2 3; 4 5 6];
%! B = [1 0; 2 1; -1 3];
%! assert(double(extended(A) * extended(B)), A * B);
%! assert(double(A * extended(B)), A * B);
%! assert(double(extended(A) * 3), A * 3);
%! assert(double(2 * extended(A)), 2 * A);
%! assert(double(extended(A) / 2), A / 2);
%! assert(double(2 \ extended(A)), 2 \ A);
%! assert(double(extended(8) / extended(A)), 8 ./ A);
%! Z = [1+2i 3; 0 1i];
%! assert(double(extended(real(Z), imag(Z)) * extended([2; 1i])), Z * [2; 1i]);
%! assert(size(extended(zeros(2, 0)) * extended(zeros(0, 3))), [2 3]);
%! assert(storageHex(extended(zeros(1, 0)) * extended(zeros(0, 1))), {'00000000000000000000'});
%! % the sum runs left to right, each step rounded
%! x = extended({'0x1p64', '1', '-0x1p64'});
%! assert(double(x * extended([1; 1; 1])), 0);   % (2^64 + 1) rounds to 2^64, then 0
%! assert(double(extended({'0x1p64', '-0x1p64', '1'}) * extended([1; 1; 1])), 1);

%!error <extended: mtimes: inner dimensions of 2x3 and 2x3 do not agree> extended(ones(2, 3)) * ones(2, 3)
%!error <extended: mrdivide: matrix division of two non-scalars is not supported> extended(ones(2)) / ones(2)
%!error <extended: mldivide: matrix division of two non-scalars is not supported> ones(2) \ extended(ones(2))
%!error <extended: plus: sizes 1x3 and 1x2 do not agree> extended([1 2 3]) + extended([1 2])
%!error <extended: minus: sizes 2x3 and 3x2 do not agree> ones(2, 3) - extended(ones(3, 2))
%!error <extended: times: sizes 2x2x2 and 2x3 do not agree> extended(ones(2, 2, 2)) .* ones(2, 3)
%!error <extended: plus: cannot use a cell operand> extended(1) + {1}
%!error <extended: rdivide: cannot use a struct operand> struct('a', 1) ./ extended(1)
