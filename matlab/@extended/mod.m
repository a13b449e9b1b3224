function r = mod(x, y)
%MOD  The modulus after division: REM(X, Y), plus Y rounded once where that
%   remainder is not zero and its sign differs from Y's, so that it takes the
%   sign of Y. MOD(X, 0) is X. Element by element with implicit expansion;
%   operands of other numeric classes widened exactly. Complex operands are
%   refused.
r = elementwise('mod', x, y);
