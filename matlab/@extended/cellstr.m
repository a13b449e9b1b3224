function c = cellstr(x)
%CELLSTR  A cell array of X's size holding each value's digits as the display
%   shows them (the shortest decimal that reads back to the same bits, or '#'
%   and 20 hex digits), so EXTENDED(CELLSTR(X)) is X again for a real X; a
%   complex value as A+Bi.
%
%   See also CHAR, NUM2STR, MAT2STR.
c = valueTexts(x);
