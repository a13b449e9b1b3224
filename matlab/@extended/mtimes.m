function c = mtimes(a, b)
%MTIMES  A * B. With a scalar operand, the element-wise A .* B (see TIMES).
%   Otherwise the matrix product of an M-by-K and a K-by-N matrix: each
%   element the sum of the row-by-column products from left to right, each
%   product (in TIMES's complex order) and each partial sum rounded once, as
%   the dot product's order without its conjugate.
c = elementwise('mtimes', a, b);
