% Element-wise tools on extended arrays: permute, squeeze, arrayfun and
% assert, each checked against the same operation on doubles (values a double
% holds exactly) or on the stored bits.

%!test
%! % permute and squeeze move the values as they move a double array's.
%! d = reshape (1:24, 2, 3, 4);
%! c = complex (d, -d);
%! for order = {[3 1 2], [2 1 3], [1 2 3], [3 2 1 4], [4 1 2 3]}
%!   assert (double (permute (extended (d), order{1})), permute (d, order{1}));
%!   assert (double (permute (extended (c), order{1})), permute (c, order{1}));
%! end
%! for dims = {[1 1 3], [2 1 3], [1 3 1 2], [1 3], [3 1], [1 1 1 1], [2 0 1 3], [1 1 0]}
%!   v = reshape (1:prod (dims{1}), dims{1});
%!   assert (size (squeeze (extended (v))), size (squeeze (v)));
%!   assert (double (squeeze (extended (v))), squeeze (v));
%! end
%! % The bits travel as they are: -0 and a NaN with a payload.
%! x = extended (reshape ({'-0', '#0100000000000080FF7F', '1', '2'}, 1, 1, 4));
%! assert (storageHex (squeeze (x)), storageHex (x));
%!error <permute> permute (extended ([1 2]), [1 1])

%!test
%! % arrayfun passes each element as a 1-by-1 extended array.
%! x = extended ([1; 2; 3]);
%! assert (arrayfun (@(v) numel (v), x), [1; 1; 1]);
%! assert (arrayfun (@(v) class (v), x, 'UniformOutput', false), {'extended'; 'extended'; 'extended'});
%! assert (arrayfun (@(v, w) double (v) * w, x, [10; 20; 30]), [10; 40; 90]);
%! y = arrayfun (@(v) -v, extended ([1 2; 3 4], [0 -1; 2 0]));
%! assert (class (y), 'extended');
%! assert (double (y), -[1, 2 - 1i; 3 + 2i, 4]);
%! c = arrayfun (@(v) [v, v], x, 'UniformOutput', false);
%! assert (size (c), [3 1]);
%! assert (double (c{2}), [2 2]);
%! assert (arrayfun (@(v) 1, extended (zeros (0, 3))), zeros (0, 3));
%! [a, b] = arrayfun (@(v) deal (double (v), -double (v)), x);
%! assert ({a, b}, {[1; 2; 3], -[1; 2; 3]});
%! assert (arrayfun (@(v) error ('no'), x, 'ErrorHandler', @(e, v) 7), [7; 7; 7]);
%! % Without an output asked for, F is called for none: disp prints.
%! assert (evalc ('arrayfun (@(v) disp (double (v)), x)'), sprintf ('1\n2\n3\n'));
%!function r = number_then_text (v)
%! if double (v) == 1
%!   r = 1;
%! else
%!   r = 'a';
%! end
%!endfunction
%!error <extended: arrayfun: call 1 gave a 1x2 double, not a scalar; use 'UniformOutput', false> arrayfun (@(v) [1 2], extended ([1 2]))
%!error <extended: arrayfun: call 2 gave a char, call 1 a double> arrayfun (@(v) number_then_text (v), extended ([1 2]))
%!error <extended: arrayfun: all the arrays must have the same size \(3x1 vs 1x2\)> arrayfun (@(v, w) 1, extended ([1; 2; 3]), [1 2])

%!test
%! % assert compares extended values as it compares doubles: the same class,
%! % size and complexity, equal numbers (+0 equals -0), NaN only where the
%! % other has NaN; with a tolerance, as doubles.
%! assert (extended ([1; 2; 3]), extended ([1; 2; 3]));
%! assert (extended ([0 NaN]), extended ({'-0', '-NaN'}));
%! assert (extended ('#00000000000000800000'), extended ('0x1p-16382'));  % a pseudo-denormal
%! assert (extended ([1 2], [0 1]), extended ([1 2], [-0 1]));
%! assert (extended (1), 1 + 1e-12, 1e-9);
%! assert (extended ([1 2]));
%! failing = {
%!   {extended([1; 2; 3]), extended([1; 2; 4])},    '(3)', 'values differ'
%!   {extended('0.1'), extended(0.1)},              '(1)', 'values differ'  % one bit apart
%!   {extended([1 NaN]), extended([1 2])},          '(2)', 'values differ'
%!   {extended([1; 2]), [1; 2]},                    '()',  'Class extended != double'
%!   {[1; 2], extended([1; 2])},                    '()',  'Class double != extended'
%!   {extended([1; 2]), extended([1 2])},           '.',   'Dimensions don''t match'
%!   {extended(1, 0), extended(1)},                 '()',  'complex != real'
%!   {extended(1), 2, 0.5},                         '()',  'Abs err 1 exceeds tol 0.5'
%!   {extended([1 0])},                             'assert', 'assert (cond) failed'
%!   {extended(zeros (1, 0))},                      'assert', 'assert (cond) failed'
%! };
%! for k = 1:rows (failing)
%!   try
%!     assert (failing{k, 1}{:});
%!     error ('passed: case %d', k);
%!   catch err
%!     assert (~isempty (strfind (err.message, failing{k, 3})), err.message);
%!     assert (~isempty (strfind (err.message, failing{k, 2})), err.message);
%!   end
%! end
