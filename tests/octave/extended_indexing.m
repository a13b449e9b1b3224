% Indexing, assignment, joining and comparison of extended arrays against
% Octave's own rules for double arrays of the same shape: each extended array
% holds 1..N (exact in both), so every result is checked value by value and
% size by size against the double array's.

%!test
%! % x(I), x(I, J, ...): every source shape with every kind of subscript
%! sources = {zeros(3, 1), zeros(1, 3), zeros(2, 3), zeros(1, 1, 4), zeros(2, 2, 2), 0, ...
%!            zeros(0, 1), zeros(1, 0), zeros(0, 0), zeros(0, 3)};
%! subscripts = {{':'}, {[]}, {zeros(1, 0)}, {zeros(0, 1)}, {1}, {ones(2, 2)}, {[1 1]}, ...
%!               {[1; 1]}, {ones(1, 1, 2)}, {true}, {false}, {logical([1 0 1])}, ...
%!               {logical([1; 0; 1])}, {logical([1 1; 0 1])}, {false(0, 0)}, ...
%!               {reshape(logical([1 0 1]), 1, 1, 3)}, {1, 1}, {':', 1}, {1, ':'}, {':', ':'}, ...
%!               {[1 1], 1}, {1, [1 1 1]}, {1, 1, 1}, {':', 1, 2}, {2, 2}, {1, 4}, {1:2, 1:2, 1}};
%! compared = 0;
%! for a = 1:numel(sources)
%!   d = reshape(1:numel(sources{a}), size(sources{a}));
%!   x = extended(d);
%!   for b = 1:numel(subscripts)
%!     subs = subscripts{b};
%!     try
%!       expected = d(subs{:});
%!     catch
%!       continue
%!     end
%!     got = x(subs{:});
%!     what = sprintf('%s source, subscript %d', mat2str(size(d)), b);
%!     assert(isequal(size(got), size(expected)) && isequal(double(got), expected), what);
%!     compared = compared + 1;
%!   end
%! end
%! assert(compared > 150);
%! % chained, complex and large
%! z = extended([1 2 3], [4 5 6]);
%! assert(double(z(2:3)), [2+5i, 3+6i]);
%! assert(double(z(2)), 2 + 5i);
%! assert(double(z(logical([0 1 1]))), [2+5i, 3+6i]);
%! y = extended(reshape(1:12, 3, 4));
%! assert(double(y(2:3)(2)), 3);
%! big = extended(reshape(1:3e5, 3, []));
%! assert(double(big(2, 5e4)), 149999);
%! assert(double(big(end)), 3e5);

%!test
%! % x(I) = v: scalars into places there, growing, filling, deleting, as for doubles
%! cases = {
%!   zeros(3, 1),    {2},          7
%!   zeros(1, 3),    {3},          7
%!   zeros(2, 3),    {2, 3},       7
%!   zeros(2, 3),    {5},          7
%!   zeros(2, 2, 2), {2, 1, 2},    7
%!   zeros(2, 2, 2), {1, 3},       7     % the last subscript spans the rest
%!   zeros(3, 1),    {5},          7     % grows a column
%!   zeros(1, 3),    {5},          7     % grows a row
%!   zeros(0, 0),    {3},          7     % grows into a row
%!   zeros(3, 1),    {4, 2},       7     % grows both dimensions
%!   zeros(2, 2),    {1, 1, 2},    7     % grows a third
%!   zeros(2, 3),    {':', 2},     7     % a scalar fills every place
%!   zeros(2, 3),    {[1 2]},      [8 9]
%!   zeros(2, 3),    {logical([1 0 1 0 1 0])}, 7
%!   zeros(2, 3),    {2, ':'},     []
%!   zeros(1, 4),    {[1 3]},      []
%!   zeros(3, 1),    {2},          int8(-3)
%!   zeros(3, 1),    {2},          uint64(2^53)
%!   zeros(3, 1),    {2},          true
%! };
%! for k = 1:rows(cases)
%!   d = reshape(1:numel(cases{k, 1}), size(cases{k, 1}));
%!   x = extended(d);
%!   subs = cases{k, 2};
%!   v = cases{k, 3};
%!   if isempty(v)
%!     x(subs{:}) = [];
%!     d(subs{:}) = [];
%!   else
%!     x(subs{:}) = v;
%!     d(subs{:}) = double(v);
%!   end
%!   assert(isequal(size(x), size(d)) && isequal(double(x), d), 'case %d', k);
%! end
%! u = extended(1);
%! u(2) = uint64(2^63) + 1;
%! assert(storageHex(u(2)), {'01000000000000803E40'});   % 2^63 + 1, exact
%! % a complex value into a real array, and a real one into a complex array
%! r = extended([1 2 3]);
%! r(2) = 5i;
%! assert(double(r), [1 5i 3]);
%! c = extended([1 2], [3 4]);
%! c(1) = 9;
%! assert(double(c), [9 2+4i]);
%! % the operand assigned from is left as it was
%! a = extended([1 2 3]);
%! b = a;
%! b(2) = 0;
%! assert(double(a), [1 2 3]);
%! assert(double(b), [1 0 3]);

%!test
%! % cat along any dimension, with plain operands as [a, b] and [a; b] take them
%! a = [1 2; 3 4];
%! b = [5 6; 7 8];
%! cases = {
%!   1, {a, b}
%!   2, {a, b}
%!   3, {a, b}
%!   4, {a, b}
%!   1, {[1; 2; 3], [4; 5; 6]}
%!   2, {[1; 2; 3], [4; 5; 6]}
%!   3, {reshape(1:8, 2, 2, 2), reshape(9:12, 2, 2)}
%!   2, {zeros(2, 0), a}
%!   1, {[], a, []}
%!   1, {a}
%! };
%! for k = 1:rows(cases)
%!   parts = cases{k, 2};
%!   expected = cat(cases{k, 1}, parts{:});
%!   for first = 1:numel(parts)
%!     % each operand extended in turn, the others plain
%!     mixed = parts;
%!     mixed{first} = extended(mixed{first});
%!     got = cat(cases{k, 1}, mixed{:});
%!     assert(isa(got, 'extended'));
%!     assert(isequal(size(got), size(expected)) && isequal(double(got), expected), 'case %d', k);
%!   end
%! end
%! c = cat(1, extended([1; 2; 3]), extended([4; 5; 6]));
%! assert(size(c), [6 1]);
%! assert(double(c), (1:6)');
%! assert(double(lirnet(cat(2, extended([3; 4; 0]), extended([0; 0; 2])))), [5 2]);
%! z = cat(3, extended(1, 2), 3);
%! assert(size(z), [1 1 2]);
%! assert(double(z), cat(3, 1 + 2i, 3));
%! assert(size(cat(1, extended(), extended())), [0 0]);
%! % text joins and is assigned as its codes, as the arithmetic takes it
%! assert(double([extended(1), 'ab']), [1 97 98]);
%! t = extended([1 2]);
%! t(2) = 'a';
%! assert(double(t), [1 97]);
%! t(1:2) = 'bc';
%! assert(double(t), [98 99]);

%!test
%! % isequaln: NaN equals NaN whatever its sign or payload; otherwise as isequal
%! snan = extended({'#0100000000000080FF7F'});
%! unnormal = extended({'#0000000000000000FF3F'});
%! cases = {
%!   extended(0),          extended('-0'),      true,  true
%!   extended(NaN),        extended(NaN),       false, true
%!   extended(NaN),        -extended(NaN),      false, true
%!   extended(NaN),        snan,                false, true
%!   extended(NaN),        unnormal,            false, true
%!   extended([1 NaN]),    [1 NaN],             false, true
%!   extended([1 NaN]),    [1 2],               false, false
%!   extended(NaN),        1,                   false, false
%!   extended(1, NaN),     complex(1, NaN),     false, true
%!   extended(1, NaN),     1,                   false, false
%!   extended([1 2]),      extended([1; 2]),    false, false
%!   extended(97),         'a',                 true,  true
%!   extended(1),          {1},                 false, false
%!   extended(zeros(0, 3)), zeros(0, 3),        true,  true
%! };
%! for k = 1:rows(cases)
%!   assert(isequal(cases{k, 1}, cases{k, 2}) == cases{k, 3}, 'isequal, case %d', k);
%!   assert(isequaln(cases{k, 1}, cases{k, 2}) == cases{k, 4}, 'isequaln, case %d', k);
%!   assert(isequaln(cases{k, 2}, cases{k, 1}) == cases{k, 4}, 'isequaln swapped, case %d', k);
%! end
%! assert(isequaln(extended(NaN), NaN, extended(NaN)));
%! assert(~isequaln(extended(NaN), NaN, 1));
%! % a large array differing in its last value only
%! a = extended(reshape(1:3e5, 3, []));
%! b = a;
%! b(end) = 0;
%! assert(isequal(a, a) && ~isequal(a, b) && ~isequaln(a, b));
