% sort, min, max, unique and issorted on extended values: exact order, the
% placement of NaNs, stability, indices, dimensions, and the refusal of
% complex values. Expected results are written out, or those of the same
% calls on doubles where every value is exact in both.

%!test
%! % on exact values, every form agrees with the doubles' own
%! A = [3 -1 4; 1 -5 9; 2 6 -5];
%! X = extended(A);
%! for dim = 1:2
%!   for mode = {'ascend', 'descend'}
%!     [y, i] = sort(X, dim, mode{1});
%!     [yd, id] = sort(A, dim, mode{1});
%!     assert(double(y), yd);
%!     assert(i, id);
%!   end
%!   [m, i] = max(X, [], dim);
%!   [md, id] = max(A, [], dim);
%!   assert({double(m), i}, {md, id});
%!   [m, i] = min(X, [], dim);
%!   [md, id] = min(A, [], dim);
%!   assert({double(m), i}, {md, id});
%! end
%! assert(double(sort(X)), sort(A));
%! assert(double(max(X, 2)), max(A, 2));
%! assert(double(min(X, [0; 1; 2])), min(A, [0; 1; 2]));
%! assert(double(max(extended([1 5 2]), [4; 0])), max([1 5 2], [4; 0]));

%!test
%! % values that doubles cannot tell apart are ordered exactly
%! x = extended({'1'; '0x1.000000000000001p0'; '0x1.0000000000000008p0'; '1'});
%! [y, i] = sort(x);
%! assert(i, [1; 4; 3; 2]);                  % equal ones keep their order
%! [y, i] = sort(x, 'descend');
%! assert(i, [2; 3; 1; 4]);
%! [m, i] = max(x);
%! assert(i, 2);
%! assert(storageHex(m), {'0800000000000080FF3F'});   % 1 + 2^-60

%!test
%! % NaNs: last ascending, first descending, skipped by min and max
%! x = extended([2 NaN -0 0 NaN 1]);
%! [y, i] = sort(x);
%! assert(i, [3 4 6 1 2 5]);
%! [y, i] = sort(x, 'descend');
%! assert(i, [2 5 1 6 3 4]);
%! [m, i] = min(x);
%! assert(i, 3);
%! assert(storageHex(m), {'00000000000000000080'});   % -0, the first of the two zeros
%! [m, i] = max(extended([NaN NaN]));
%! assert(isnan(double(m)) && i == 1);
%! assert(double(max(extended([NaN 1 NaN]), [2 NaN NaN])), [2 1 NaN]);
%! % an unsupported encoding is placed with the NaNs
%! [y, i] = sort(extended({'#0000000000000000FF3F'; '1'}));
%! assert(i, [2; 1]);

%!test
%! % unique and issorted
%! [c, ia, ic] = unique(extended([3 1 NaN 3 -0 0 NaN]));
%! assert(size(c), [1 5]);
%! assert(double(c(1:3)), [0 1 3]);
%! assert(isnan(double(c(4:5))));
%! assert(ia', [5 2 1 3 7]);
%! assert(ic', [3 2 4 3 1 1 5]);
%! assert(size(unique(extended([2; 1; 2]))), [2 1]);
%! assert(size(unique(extended(magic(3)))), [9 1]);
%! cases = {
%!   [1 2 2 NaN],    'ascend',  true
%!   [NaN 1],        'ascend',  false
%!   [2 1],          'ascend',  false
%!   [3 2 NaN],      'descend', false
%!   [NaN 3 3 -1],   'descend', true
%!   [],             'ascend',  true
%! };
%! for k = 1:rows(cases)
%!   assert(issorted(extended(cases{k, 1}), cases{k, 2}), cases{k, 3});
%! end

%!error <extended: sort: complex values are not ordered> sort(extended(1, 2))
%!error <extended: max: complex values are not ordered> max(extended([1 2], [1 0]))
%!error <extended: min: sizes 1x2 and 1x3 do not agree> min(extended([1 2]), [1 2 3])
%!error <extended: max: DIM must be a positive integer> max(extended([1 2]), [], 0)
%!error <extended: sort: takes DIM> sort(extended([1 2]), 'up')
%!error <extended: issorted: takes a vector> issorted(extended(ones(2)))
