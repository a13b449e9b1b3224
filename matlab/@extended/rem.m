function r = rem(x, y)
%REM  The remainder after division, x - fix(x./y).*y, exact: the x87's partial
%   remainder, which the format holds without rounding. It has the sign of x;
%   rem(x, 0) and rem(Inf, y) are NaN, rem(x, Inf) is x for a finite x.
%   Element by element with implicit expansion; operands of other numeric
%   classes widened exactly. Complex operands are refused.
r = elementwise('rem', x, y);
