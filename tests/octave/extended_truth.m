% Truth tests of extended values, checked against the same tests on doubles
% (Octave's own, for values a double holds exactly) and, for values only an
% extended array holds, against their exact meaning.

%!shared arrays, names, nan_error
%! arrays = {[1; 2; 3], [0 0; 0 1], [-0 0], zeros(2, 0), [], complex([0 0], [0 1]), ...
%!           reshape([0 1 0 0 0 0 1 1], 2, 2, 2), [Inf -Inf 5e-324]};
%! names = {'logical', 'not', 'any', 'all', 'nnz', 'find'};
%! nan_error = 'invalid conversion from NaN to logical';

%!test
%! % Every test on an extended array gives what it gives on the doubles.
%! for k = 1:numel (arrays)
%!   d = arrays{k};
%!   x = extended (d);
%!   for n = 1:numel (names)
%!     assert (feval (names{n}, x), feval (names{n}, d));
%!   end
%!   for dim = 1:3
%!     assert (any (x, dim), any (d, dim));
%!     assert (all (x, dim), all (d, dim));
%!   end
%!   assert (find (x, 1), find (d, 1));
%!   assert (find (x, 2, 'last'), find (d, 2, 'last'));
%!   [i, j] = find (x);
%!   [di, dj] = find (d);
%!   assert ({i, j}, {di, dj});
%!   assert (and (x, true), and (d, true));
%!   assert (or (x, false, d), or (d, false, d));
%!   assert (xor (x, d), xor (d, d));
%!   assert (x & ~x, d & ~d);
%!   assert (x | 0, d | 0);
%! end
%! [i, j, v] = find (extended ([0 2; -3 0]));
%! assert ({i, j, double(v)}, {[2; 1], [1; 2], [-3; 2]});
%! assert (class (v), 'extended');

%!test
%! % if, while, && and || test an extended value through logical.
%! outcomes = {};
%! for value = {1, 0, [1 1], [1 0], complex(0, 1), []}
%!   d = value{1};
%!   x = extended (d);
%!   if x, a = 1; else, a = 0; end
%!   if d, b = 1; else, b = 0; end
%!   assert (a, b);
%!   n = 0;
%!   while x, n = n + 1; if n == 2, break; end, end
%!   m = 0;
%!   while d, m = m + 1; if m == 2, break; end, end
%!   assert (n, m);
%!   if isscalar (d)
%!     assert (x && true, d && true);
%!     assert (false || x, false || d);
%!   end
%! end
%! assert (~extended (0) && true);

%!test
%! % Values no double holds: a number far below the smallest double is not
%! % zero, a pseudo-denormal neither; the encodings arithmetic makes NaN are
%! % NaN, as every NaN.
%! tiny = extended ({'1e-4000', '-1e-4000', '#00000000000000800000'});
%! assert (logical (tiny), [true true true]);
%! assert (nnz (tiny), 3);
%! for code = {'NaN', '-NaN', '#0100000000000080FF7F', '#0000000000000000FF3F', '#0000000000000000FF7F'}
%!   x = extended ([{'1'}, code]);
%!   assert (any (x), true);
%!   assert (all (x), true);
%!   assert (nnz (x), 2);
%!   assert (find (x), [1 2]);
%! end

%!test
%! % NaN as for a double: if, while, logical, ~, &, |, xor, && and || raise
%! % Octave's message; any ignores a NaN, all, nnz and find count it.
%! x = extended ([0 NaN 1]);
%! d = [0 NaN 1];
%! assert ({any(x), all(x), nnz(x), find(x)}, {any(d), all(d), nnz(d), find(d)});
%! assert (any (extended ([NaN; 0]), 1), false);
%! assert (any (extended (complex ([0 0], [NaN 0]))), false);
%! nan = extended (NaN);
%! calls = {@() logical (nan), @() ~nan, @() nan & true, @() true | nan, @() xor (nan, 1), ...
%!          @() nan && true, @() false || nan, @() logical (extended (complex (1, NaN)))};
%! for k = 1:numel (calls)
%!   try
%!     calls{k}();
%!     error ('no error: %s', func2str (calls{k}));
%!   catch err
%!     assert (err.message, nan_error);
%!   end
%! end
%!error <invalid conversion from NaN to logical> if (extended (NaN)), end
%!error <invalid conversion from NaN to logical> while (extended ([1 NaN])), end
