% Reductions of the extended class: sum, prod, mean, cumsum and cumprod along
% dimensions, dot, cross, vecnorm and norm. Integer-valued operands make
% double arithmetic an exact reference for the shapes and options; rounding
% order is checked on hand-worked ties; dot, cross and vecnorm are held to the
% plug-ins' bits, on columns and on the other layouts; the README's session
% is checked in exact arithmetic.

%!function dims = foldedDims(sz, args)
%! % the dimensions a reduction folds: its argument, all of them, or the
%! % first that is not 1 (all for the 0-by-0 array)
%! if isempty(args)
%!   dims = find(sz ~= 1, 1);
%!   if isequal(sz, [0 0]), dims = [1 2]; elseif isempty(dims), dims = 1; end
%! elseif ischar(args{1})
%!   dims = 1:numel(sz);
%! else
%!   dims = args{1};
%! end
%!endfunction
%!function r = refReduce(f, A, dims)
%! % f along the folded dimensions, their values taken in A(:)'s order
%! n = max([ndims(A), dims]);
%! sz = size(A);
%! sz(end + 1:n) = 1;
%! kept = setdiff(1:n, dims);
%! B = reshape(permute(A, [dims kept]), prod(sz(dims)), prod(sz(kept)));
%! r = zeros(1, size(B, 2));
%! for c = 1:size(B, 2)
%!   r(c) = f(B(:, c), 1);
%! end
%! out = sz;
%! out(dims) = 1;
%! r = reshape(r, out);
%!endfunction
%!function p = storagePair(x)
%! [re, im] = storageHex(x);
%! p = {re, im};
%!endfunction
%!function x = carried(x)
%! for k = 1:numel(x) - 1
%!   c = floor(x(k) / 65536);
%!   x(k) = x(k) - 65536 * c;
%!   x(k + 1) = x(k + 1) + c;
%! end
%!endfunction
%!function c = squareLimbs(x)
%! c = carried([conv(x, x) 0]);
%!endfunction
%!function r = compareLimbs(x, y)
%! n = max(numel(x), numel(y));
%! x(end + 1:n) = 0;
%! y(end + 1:n) = 0;
%! k = find(x ~= y, 1, 'last');
%! if isempty(k), r = 0; else, r = sign(x(k) - y(k)); end
%!endfunction

%!test
%! % shapes, dimensions, 'all', VECDIM (also split by a kept dimension), empties
%! shapes = {[4 3], [1 5], [5 1], [2 3 4], [3 1 2], [0 3], [3 0], [0 0], [2 0 3], [1 1]};
%! dimsets = {{}, {1}, {2}, {3}, {'all'}, {[1 2]}, {[1 3]}, {[2 3]}, {5}};
%! for s = 1:numel(shapes)
%!   A = round(20 * rand(shapes{s})) - 10;
%!   X = extended(A);
%!   for d = 1:numel(dimsets)
%!     args = dimsets{d};
%!     what = sprintf('%s, dimensions %d', mat2str(shapes{s}), d);
%!     dims = foldedDims(size(A), args);
%!     assert(isequal(double(sum(X, args{:})), refReduce(@sum, A, dims)), what);
%!     assert(isequal(double(prod(X, args{:})), refReduce(@prod, A, dims)), what);
%!     assert(isequaln(double(mean(X, args{:})), refReduce(@(B, d) sum(B, d) / size(B, d), A, dims)), what);
%!     if numel(args) < 2 && numel(dims) == 1 && ~isequal(args, {'all'})
%!       assert(isequal(double(cumsum(X, args{:})), cumsum(A, dims)), what);
%!       assert(isequal(double(cumprod(X, args{:})), cumprod(A, dims)), what);
%!       assert(isequal(double(cumsum(X, args{:}, 'reverse')), flip(cumsum(flip(A, dims), dims), dims)), what);
%!     end
%!   end
%! end

%!test
%! % each step rounded once, in index order: 1 + 2^-64 is a tie to the even 1
%! x = extended({'1', '0x1p-64', '0x1p-64'});
%! assert(storageHex(sum(x)), {'0000000000000080FF3F'});          % (1 + 2^-64) + 2^-64 = 1
%! assert(storageHex(sum(x(end:-1:1))), {'0100000000000080FF3F'}); % 2^-63 + 1, exact
%! assert(storageHex(cumsum(x, 'reverse')), ...
%!        {'0100000000000080FF3F'; '0000000000000080C03F'; '0000000000000080BF3F'});
%! % the mean is that sum divided once by the count: 1/3 rounded up
%! assert(storageHex(mean(x)), {'ABAAAAAAAAAAAAAAFD3F'});
%! % a one-value sum keeps the value's bits, a signalling NaN included
%! s = extended({'#0100000000000080FF7F'});
%! assert(storageHex(sum(s)), storageHex(s));
%! % products: (1 + 2^-32)^2 is a tie to the even 1 + 2^-31
%! p = extended({'0x1.00000001p0', '0x1.00000001p0'});
%! assert(storageHex(prod(p)), {'0000000001000080FF3F'});
%! % complex products step as times does
%! z = extended([1 2 3], [1 -1 2]);
%! assert(double(prod(z)), prod(complex([1 2 3], [1 -1 2])));
%! assert(double(cumprod(z)), cumprod(complex([1 2 3], [1 -1 2])));
%! assert(double(sum(z, 2)), complex(6, 2));

%!test
%! % 'omitnan' leaves out values with a NaN part; nothing left gives 0, 1 or NaN
%! A = [1 NaN 3; NaN NaN 6];
%! X = extended(A);
%! assert(double(sum(X, 2, 'omitnan')), [4; 6]);
%! assert(double(prod(X, 'omitnan')), [1 1 18]);
%! assert(double(mean(X, 2, 'omitnan')), [2; 6]);
%! assert(isnan(double(mean(X(:, 2), 'omitnan'))));
%! assert(double(cumsum(X, 2, 'omitnan')), [1 1 4; 0 0 6]);
%! assert(double(cumprod(X, 2, 'omitnan')), [1 1 3; 1 1 6]);
%! assert(isnan(double(sum(X, 2))), [true; true]);
%! assert(double(sum(extended([1 2], [0 NaN]), 'omitnan')), complex(1, 0));
%! assert(double(sum(X, 'all', 'omitnan')), 10);

%!test
%! % dot, cross and vecnorm: the plug-ins' bits on columns of three and on
%! % the other layouts (rows, a third dimension), real and complex, with NaNs
%! for trial = 1:4
%!   a = extended(randn(3, 6) .* 10 .^ round(8 * randn(3, 6)), randn(3, 6));
%!   b = extended(randn(3, 6) .* 10 .^ round(8 * randn(3, 6)), randn(3, 6));
%!   ar = real(a);
%!   br = real(b);
%!   if trial == 2
%!     a = extended(double(real(a)), [NaN 0 1 2 3 4; 1 -NaN 2 3 4 5; 1 2 3 4 5 6]);
%!   end
%!   pairs = {ar, br; a, br; ar, b; a, b};
%!   for k = 1:rows(pairs)
%!     [x, y] = pairs{k, :};
%!     assert(storagePair(dot(x, y)), storagePair(perrik(x, y)));
%!     assert(storagePair(dot(x.', y.', 2)), storagePair(perrik(x, y).'));
%!     assert(storagePair(dot(reshape(x, 1, 3, 6), reshape(y, 1, 3, 6), 2)), ...
%!            storagePair(reshape(perrik(x, y), 1, 1, 6)));
%!     assert(storagePair(cross(x, y)), storagePair(kelpin(x, y)));
%!     assert(storagePair(cross(x.', y.')), storagePair(kelpin(x, y).'));
%!     assert(storagePair(vecnorm(x)), storagePair(lirnet(x)));
%!     assert(storagePair(vecnorm(x.', 2, 2)), storagePair(lirnet(x).'));
%!     assert(storagePair(norm(x(:, 2))), storagePair(lirnet(x(:, 2))));
%!     assert(storagePair(norm(x(:, 2).')), storagePair(lirnet(x(:, 2))));
%!   end
%! end

%!test
%! % other lengths and operands of other classes, exact in doubles
%! a = [1 2 3 4 5];
%! b = [2; 0; -1; 4; 1];
%! assert(double(dot(extended(a), b)), dot(a, b));
%! assert(double(dot(int8(a), extended(b))), dot(a, b));
%! A = magic(4);
%! assert(double(dot(extended(A), A)), dot(A, A));
%! assert(double(dot(extended(A), A, 2)), dot(A, A, 2));
%! assert(double(dot(extended(complex(A, 1)), A)), dot(complex(A, 1), A));
%! assert(double(dot(extended([]), [])), 0);
%! assert(double(norm(extended([3 4 12]))), 13);
%! assert(double(norm(extended([3 4; 12 0]), 'fro')), 13);
%! assert(double(vecnorm(extended([3 4; 4 3]), 2, 2)), [5; 5]);
%! assert(double(norm(extended(complex(3, 4)))), 5);
%! assert(double(cross(extended([1 2 3; 4 5 6; 7 8 10]), eye(3), 1)), ...
%!        cross([1 2 3; 4 5 6; 7 8 10], eye(3), 1));
%! assert(double(cross(extended(ones(2, 3, 3)), reshape(1:18, 2, 3, 3), 3)), ...
%!        cross(ones(2, 3, 3), reshape(1:18, 2, 3, 3), 3));

%!test
%! % the README's session, in exact arithmetic
%! p = extended([1; 2; 3]);
%! q = p + extended({'0x3p-60'; '0x4p-60'; '0xCp-60'});
%! assert(norm(double(q) - double(p)), 0);             % doubles: q is p
%! d = norm(q - p);                                    % (3, 4, 12) 2^-60: 13 2^-60 exactly
%! assert(storageHex(d), storageHex(extended('0xDp-60')));
%! a = extended([1; 1; 1]);
%! b = a + [0; 0; 2^-60];
%! assert(norm(cross(double(a), double(b))), 0);       % doubles lose every digit
%! n = norm(cross(a, b));
%! assert(storageHex(cross(a, b)), storageHex(extended({'0x1p-60'; '-0x1p-60'; '0'})));
%! assert(storageHex(dot(a, b)), storageHex(extended('0x3.000000000000001p0')));
%! % n = s 2^-123 with s the 64-bit rounding of sqrt(2) 2^63:
%! % (2s - 1)^2 < 2^129 < (2s + 1)^2, in 16-bit limbs held exactly in doubles
%! h = storageHex(n);
%! bytes = sscanf(reshape(h{1}, 2, []), '%2x');
%! assert(bytes(9:10).', [hex2dec('C3') hex2dec('3F')]);   % exponent 2^-60 binade
%! s = bytes(1:2:8).' + 256 * bytes(2:2:8).';
%! twice = carried([2 * s 0]);
%! limit = [zeros(1, 8) 2];
%! assert(compareLimbs(squareLimbs(carried(twice - [1 zeros(1, 4)])), limit) < 0);
%! assert(compareLimbs(squareLimbs(carried(twice + [1 zeros(1, 4)])), limit) > 0);
%! angle = atan2(double(n), double(dot(a, b)));
%! assert(angle, atan2(sqrt(2) * 2^-60, 3));
%! assert(atan2(norm(cross(double(a), double(b))), dot(double(a), double(b))), 0);

%!error <extended: sum: unknown option 'bogus'> sum(extended(1), 'bogus')
%!error <extended: sum: DIM must be positive integers> sum(extended(1), 0)
%!error <extended: sum: VECDIM must not repeat a dimension> sum(extended(1), [1 1])
%!error <extended: sum: the result is extended> sum(extended(1), 'double')
%!error <extended: cumsum: 'all' is not an option of cumsum> cumsum(extended(1), 'all')
%!error <extended: cumsum: DIM must be one positive integer> cumsum(extended(1), [1 2])
%!error <extended: dot: sizes 2x3 and 3x2 do not agree> dot(extended(ones(2, 3)), ones(3, 2))
%!error <extended: cross: A and B have no dimension of size 3 \(size 1x2\)> cross(extended([1 2]), [3 4])
%!error <extended: cross: A and B must have 3 elements along DIM> cross(extended(ones(3)), ones(3), 3)
%!error <extended: vecnorm: only the 2-norm> vecnorm(extended([1 2]), 1)
%!error <extended: norm: the 2-norm of a matrix \(size 3x3\) is not computed> norm(extended(magic(3)))
%!error <extended: norm: only the 2-norm and 'fro' are computed> norm(extended([1 2]), Inf)
%!error <extended: dot: cannot use a cell operand> dot(extended([1 2]), {1, 2})
