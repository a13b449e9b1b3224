function c = rdivide(a, b)
%RDIVIDE  A ./ B, element by element with implicit expansion: a real divisor
%   divides each part once (fdiv, rounded once). A complex divisor takes
%   Smith's scaled form, each step rounded: where |br| >= |bi|, r = bi/br,
%   d = br + bi*r, and the result is ((ar + ai*r)/d, (ai - ar*r)/d); otherwise
%   r = br/bi, d = bi + br*r, and ((ar*r + ai)/d, (ai*r - ar)/d). A real
%   dividend contributes no imaginary term. A complex zero divisor gives NaN
%   parts (r is 0/0), where doubles give infinities.
c = elementwise('rdivide', a, b);
