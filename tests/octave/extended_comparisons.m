% Comparisons of extended values: exact, never through doubles, with the
% x87's unordered NaNs and unsupported encodings, complex rules and expansion.

%!test
%! % each row: A (a literal read exactly), B, and eq ne lt le gt ge
%! cases = {
%!   '1',                       1,                    [1 0 0 1 0 1]
%!   '0x1.000000000000001p0',   1,                    [0 1 0 0 1 1]   % 1 + 2^-60: 1 as a double
%!   '0.1',                     0.1,                  [0 1 1 1 0 0]   % 0.1 to 64 bits is below 0.1 to 53
%!   '-0',                      0,                    [1 0 0 1 0 1]
%!   'NaN',                     NaN,                  [0 1 0 0 0 0]
%!   'NaN',                     1,                    [0 1 0 0 0 0]
%!   '-Inf',                    -realmax,             [0 1 1 1 0 0]
%!   '0x1p-16445',              0,                    [0 1 0 0 1 1]   % the smallest denormal
%!   '#00000000000000800000',   extended('0x1p-16382'), [1 0 0 1 0 1] % a pseudo-denormal is its number
%!   '#0000000000000000FF3F',   extended('#0000000000000000FF3F'), [0 1 0 0 0 0] % an unnormal: unordered
%!   '#0000000000000000FF7F',   Inf,                  [0 1 0 0 0 0]   % a pseudo-infinity: unordered
%!   '18446744073709551615',    18446744073709551615, [0 1 1 1 0 0]   % 2^64 - 1 against the double 2^64
%!   '18446744073709551615',    uint64(18446744073709551615), [1 0 0 1 0 1]
%!   '-9223372036854775807',    int64(-9223372036854775807), [1 0 0 1 0 1]
%!   '97',                      'a',                  [1 0 0 1 0 1]
%!   '1',                       true,                 [1 0 0 1 0 1]
%!   '16777217',                single(16777216),     [0 1 0 0 1 1]
%! };
%! ops = {@eq, @ne, @lt, @le, @gt, @ge};
%! for k = 1:rows(cases)
%!   a = extended(cases{k, 1});
%!   for f = 1:numel(ops)
%!     want = logical(cases{k, 3}(f));
%!     got = ops{f}(a, cases{k, 2});
%!     assert(islogical(got) && isequal(got, want), sprintf('%s %s', cases{k, 1}, func2str(ops{f})));
%!     % the same comparison from the other side
%!     mirror = {@eq, @ne, @gt, @ge, @lt, @le};
%!     assert(isequal(mirror{f}(cases{k, 2}, a), want), sprintf('%s mirrored', cases{k, 1}));
%!   end
%! end

%!test
%! % complex: equality on both parts (a missing part is +0), order on the real parts
%! assert(extended(1, 2) == complex(1, 2));
%! assert(~(extended(1, 2) == 1));
%! assert(extended(1, 0) == 1 && extended(1, -0) == extended(1));
%! assert(extended(1, 2) ~= extended(1, 3));
%! assert(extended(1, 9) < extended(2, -5));
%! assert(~(extended(1, 9) < extended(1, -5)) && extended(1, 9) <= extended(1, -5));
%! assert(~(extended(1, NaN) == extended(1, NaN)));

%!test
%! % implicit expansion and the result's class and shape
%! A = [1 2 3; 4 5 6];
%! B = [2; 5];
%! assert(extended(A) == B, A == B);
%! assert(A >= extended(B'(1)), A >= 2);
%! assert(size(extended(zeros(0, 3)) < 1), [0 3]);
%! assert(class(extended(1) == 1), 'logical');

%!error <extended: eq: sizes 1x3 and 1x2 do not agree> extended([1 2 3]) == [1 2]
%!error <extended: lt: cannot use a cell operand> extended(1) < {1}
