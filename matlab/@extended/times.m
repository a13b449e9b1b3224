function c = times(a, b)
%TIMES  A .* B, element by element with implicit expansion. Real parts: one
%   rounded product. Complex: real part (ar*br) - (ai*bi), imaginary part
%   (ai*br) + (ar*bi), each product rounded; a real operand contributes no
%   imaginary term. Other numeric classes, logical and char are widened exactly.
c = elementwise('times', a, b);
