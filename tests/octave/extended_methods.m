% The methods of the extended class. Values are checked through their bits
% (storageHex reads the field directly) or through exact double values.

%!shared one, two, three, mtwo, pzero, nzero, snan, unnormal
%! one = '0000000000000080FF3F';
%! two = '00000000000000800040';
%! three = '00000000000000C00040';
%! mtwo = '000000000000008000C0';
%! pzero = '00000000000000000000';
%! nzero = '00000000000000000080';
%! snan = '0100000000000080FF7F';
%! unnormal = '0000000000000000FF3F';

%!test
%! % double(): one rounding to nearest, ties to even, from the exact value.
%! cases = {
%!   '1',                        1
%!   '0.1',                      0.1                    % 0.1 rounded twice is still 0.1
%!   '#0004000000000080FF3F',    1                      % 1 + 2^-54: a tie, to even 1
%!   '#000C000000000080FF3F',    1 + 2^-51              % 1 + 3*2^-54: a tie, to even 1 + 2^-51
%!   '#0104000000000080FF3F',    1 + 2^-52              % just above the tie
%!   '1e400',                    Inf
%!   '-1e400',                   -Inf
%!   '0x1p-1075',                0                      % half the smallest denormal: to even 0
%!   '0x1.8p-1075',              2^-1074
%!   '-0',                       -0
%! };
%! for k = 1:rows(cases)
%!   d = double(extended(cases{k, 1}));
%!   assert(class(d), 'double');
%!   assert(typecast(d, 'uint64') == typecast(cases{k, 2}, 'uint64'), ['double of ', cases{k, 1}]);
%! end
%! assert(isnan(double(extended(['NaN'; '#', unnormal]))));
%! assert(double(extended([1 2; 3 4])), [1 2; 3 4]);
%! d = double(extended([1 2], [3 -4]));
%! assert(d, [1+3i, 2-4i]);
%! assert(~isreal(double(extended(1, 0))));

%!test
%! % real, imag, conj, uminus, isreal
%! z = extended([1 2], [-2 0]);
%! assert(isreal(real(z)));
%! assert(storageHex(real(z)), {one; two});
%! assert(storageHex(imag(z)), {mtwo; pzero});
%! [re, im] = storageHex(conj(z));
%! assert(re, {one; two});
%! assert(im, {two; nzero});
%! [re, im] = storageHex(-z);
%! assert(re, {'0000000000000080FFBF'; mtwo});
%! assert(im, {two; nzero});
%! assert(storageHex(imag(extended(3))), {pzero});
%! assert(storageHex(conj(extended(3))), {three});
%! assert(isreal(extended(1)) && ~isreal(z) && ~isreal(extended(1, 0)));
%! % the sign flip is exact for every encoding
%! assert(storageHex(-extended({['#' snan]; ['#' unnormal]; 'NaN'})), ...
%!        {'0100000000000080FFFF'; '0000000000000000FFBF'; '00000000000000C0FF7F'});
%! assert(storageHex(-extended(0)), {nzero});

%!test
%! % size, numel, ndims, isempty, length, reshape
%! x = extended(zeros(2, 3, 4));
%! assert(size(x), [2 3 4]);
%! assert(size(x, 2), 3);
%! assert(size(x, 5), 1);
%! [r, c] = size(x);
%! assert([r c], [2 12]);
%! [r, c, p, q] = size(x);
%! assert([r c p q], [2 3 4 1]);
%! assert(numel(x), 24);
%! assert(ndims(x), 3);
%! assert(length(x), 4);
%! assert(~isempty(x));
%! assert(isempty(extended(zeros(3, 0))));
%! assert(length(extended(zeros(3, 0))), 0);
%! y = reshape(extended(1:6), 3, []);
%! assert(size(y), [3 2]);
%! assert(double(y), [1 4; 2 5; 3 6]);
%! assert(size(reshape(extended(1:6), [1 1 6])), [1 1 6]);
%! assert(size(reshape(extended(zeros(3, 2, 1)), 3, 2)), [3 2]);
%! assert(size(extended(zeros(3, 1, 1, 1))), [3 1]);

%!error <reshape> reshape(extended(1:6), 4, 2)

%!test
%! % transpose and ctranspose
%! x = extended([1 2 3; 4 5 6], [0 -1 0; 0 0 2]);
%! assert(double(x.'), [1 4; 2-1i 5; 3 6+2i]);
%! assert(double(x'), [1 4; 2+1i 5; 3 6-2i]);
%! assert(double(extended([1 2 3])'), [1; 2; 3]);

%!error <N-D> extended(zeros(2, 2, 2)).'

%!test
%! % indexing: linear, subscripts, end, ':', logical masks, chained
%! x = extended(reshape(1:12, 3, 4));
%! assert(double(x(2, 3)), 8);
%! assert(double(x(end)), 12);
%! assert(double(x(end, :)), [3 6 9 12]);
%! assert(double(x(:, end)), [10; 11; 12]);
%! assert(double(x(:)), (1:12)');
%! assert(double(x([1 3], [2 4])), [4 10; 6 12]);
%! assert(double(x(logical([1 0 1]), 1)), [1; 3]);
%! assert(double(x(2:end)), 2:12);
%! assert(double(x(2, :)(end)), 11);
%! assert(size(x([])), [0 0]);
%! z = extended([1 2], [0 -0]);
%! assert(storageHex(z(2)), {two});
%! [~, im] = storageHex(z(2));
%! assert(im, {nzero});
%! % bits survive indexing
%! s = extended({['#' snan]; ['#' unnormal]});
%! assert(storageHex(s(2)), {unnormal});

%!error <index \(5,_\): out of bound|out of bound> x = extended([1 2; 3 4]); x(5, 1)
%!error <only X\(...\) indexing> x = extended(1); x.field
%!error <only X\(...\) indexing> x = extended(1); x{1}

%!test
%! % assignment: in place, growing with +0, scalar fill, deletion, complex
%! x = extended([1 2 3]);
%! x(2) = 5;
%! assert(double(x), [1 5 3]);
%! x(5) = extended('0.5');
%! assert(double(x), [1 5 3 0 0.5]);
%! assert(storageHex(x(4)), {pzero});
%! x(:) = 7;
%! assert(double(x), [7 7 7 7 7]);
%! x([1 end]) = [];
%! assert(double(x), [7 7 7]);
%! y = extended(zeros(2));
%! y(:, 2) = extended([1; 2], [3; 4]);
%! assert(double(y), [0 1+3i; 0 2+4i]);
%! [~, im] = storageHex(y);
%! assert(im, {pzero; pzero; three; '00000000000000800140'});
%! y(3, 3) = int8(-2);
%! assert(double(y), [0 1+3i 0; 0 2+4i 0; 0 0 -2]);
%! s = extended(1);
%! s(2) = extended({['#' snan]});
%! assert(storageHex(s), {one; snan});
%! g = extended([1 2]);
%! g(end + 1) = 3;
%! assert(double(g), [1 2 3]);
%! c = extended([1; 2]);
%! c(:, end + 1) = [5; 6];
%! assert(double(c), [1 5; 2 6]);
%! e = extended();
%! e(3) = 1;
%! assert(double(e), [0 0 1]);
%! m = extended(1:4);
%! m(logical([1 0 1 0])) = [];
%! assert(double(m), [2 4]);

%!error <=: nonconformant arguments|A\(I\) = X: X must have the same size as I> x = extended([1 2 3]); x([1 2]) = [1 2 3];

%!test
%! % concatenation with extended and plain operands
%! a = [extended(1), 2, int8(3)];
%! assert(double(a), [1 2 3]);
%! b = [a; [4 5 6]];
%! assert(double(b), [1 2 3; 4 5 6]);
%! c = [extended(1, -1); 2];
%! assert(double(c), [1-1i; 2]);
%! [~, im] = storageHex(c);
%! assert(im, {'0000000000000080FFBF'; pzero});
%! assert(size([extended(zeros(2, 0)), extended([1; 2])]), [2 1]);
%! assert(double([extended(1), []]), 1);
%! assert(size([extended(), extended()]), [0 0]);
%! d = [extended(reshape(1:4, 1, 2, 2)), extended(reshape(5:6, 1, 1, 2))];
%! assert(double(d), cat(2, reshape(1:4, 1, 2, 2), reshape(5:6, 1, 1, 2)));
%! s = [extended({['#' snan]}); extended(1)];
%! assert(storageHex(s), {snan; one});

%!test
%! % brackets, horzcat and vertcat leave out a 1-by-0 or 0-by-1 operand that
%! % does not fit, as they do for doubles (cat does not): each case joined
%! % from doubles and from the same values as extended, the first operand
%! % plain in the last
%! cases = {
%!   @vertcat, {zeros(1, 0), [1 2], zeros(0, 1)}
%!   @vertcat, {[1 2], zeros(0, 1), [3 4]}
%!   @horzcat, {zeros(1, 0), zeros(1, 0), [1; 2]}
%!   @horzcat, {zeros(0, 1), [1; 2]}
%!   @horzcat, {zeros(1, 0), zeros(0, 1)}
%!   @vertcat, {zeros(1, 0), zeros(1, 0)}
%!   @vertcat, {zeros(1, 0, 1), [1 2]}
%!   @vertcat, {[], zeros(1, 0), [1 2; 3 4]}
%! };
%! for k = 1:rows(cases)
%!   join = cases{k, 1};
%!   operands = cases{k, 2};
%!   expected = join(operands{:});
%!   x = cellfun(@extended, operands, 'UniformOutput', false);
%!   joined = join(x{:});
%!   assert(isequal(size(joined), size(expected)) && isequal(double(joined), expected), ...
%!          'case %d', k);
%!   joined = join(operands{1}, x{2:end});
%!   assert(isequal(size(joined), size(expected)) && isequal(double(joined), expected), ...
%!          'case %d, plain first', k);
%! end
%! % the brackets themselves
%! assert(double([extended(zeros(1, 0)); [1 2]]), [1 2]);
%! assert(double([zeros(0, 1), extended([1; 2])]), [1; 2]);

%!error <dimensions mismatch \(2x0 vs 1x2\)> vertcat(extended(zeros(2, 0)), [1 2])
%!error <dimensions mismatch \(0x1 vs 2x1\)> horzcat(extended(zeros(0, 1)), zeros(0, 1), [1; 2])
%!error <dimensions mismatch \(0x3 vs 2x1\)> horzcat(extended(zeros(0, 3)), [1; 2])
%!error <dimensions mismatch \(1x0 vs 1x2\)> cat(1, extended(zeros(1, 0)), [1 2])

% Octave reports a failed bracket as "vertcat method failed"; the message is
% the method's own when it is called by name.
%!error <dimensions mismatch \(1x2 vs 1x3\)> vertcat(extended([1 2]), [1 2 3])
%!error <dimensions mismatch \(2x1 vs 3x1\)> horzcat(extended([1; 2]), [1; 2; 3])
%!error <vertcat> [extended([1 2]); [1 2 3]]

%!test
%! % isequal as for numbers: +0 == -0, NaN never equal, zero imaginary parts
%! assert(isequal(extended(0), extended('-0')));
%! assert(isequal(extended([1 2]), [1 2]));
%! assert(isequal(extended([1 2]), extended([1 2]), int8([1 2])));
%! assert(~isequal(extended([1 2]), extended([1 2]), [1 3]));
%! assert(~isequal(extended(NaN), extended(NaN)));
%! assert(~isequal(extended({['#' snan]}), extended({['#' snan]})));
%! assert(~isequal(extended({['#' unnormal]}), extended({['#' unnormal]})));
%! assert(isequal(extended(1, 0), 1));
%! assert(isequal(extended(1, -0), extended(1)));
%! assert(~isequal(extended(1, 2), 1));
%! assert(isequal(extended(1, 2), 1 + 2i));
%! assert(~isequal(extended([1 2]), extended([1; 2])));
%! assert(~isequal(extended('0.1'), 0.1));  % 0.1 correctly rounded differs from the double
%! % a pseudo-denormal is the number it stands for, 2^-16382
%! assert(isequal(extended({'#00000000000000800000'}), extended('0x1p-16382')));
%! assert(~isequal(extended(1), 'a'));
%! assert(isequal(extended(97), 'a'));
%! assert(~isequal(extended(1), {1}));
%! assert(isequal(extended(zeros(0, 3)), zeros(0, 3)));

%!test
%! % num2hex: '#' and 20 hex digits per value, read back by extended
%! x = extended([1 -2; 0.5 3]);
%! h = num2hex(x);
%! assert(h, ['#' one; '#0000000000000080FE3F'; '#' mtwo; '#' three]);
%! assert(storageHex(extended(h)), {one; '0000000000000080FE3F'; mtwo; three});
%! specials = extended({['#' snan]; ['#' unnormal]; 'NaN'; '-0'; 'Inf'; '#00000000000000800000'});
%! assert(storageHex(extended(num2hex(specials))), storageHex(specials));
%! assert(size(num2hex(extended())), [0 21]);

%!error <num2hex: X must be real> num2hex(extended(1, 1))
