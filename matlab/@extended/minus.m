function c = minus(a, b)
%MINUS  A - B, element by element with implicit expansion, each part one x87
%   subtraction rounded once; a real A leaves -imag(B) exactly, a real B
%   leaves imag(A). Other numeric classes, logical and char are widened exactly.
c = elementwise('minus', a, b);
