function tf = eq(a, b)
%EQ  A == B element by element with implicit expansion, a logical array:
%   exact values, both the real and the imaginary parts compared (a real
%   operand's imaginary part is +0). +0 equals -0; a NaN or an unsupported
%   encoding is unordered, so only NE holds for it. An operand of another
%   numeric class, logical or char is widened exactly, never rounded to
%   double.
tf = comparison('eq', a, b);
