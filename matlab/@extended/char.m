function c = char(x)
%CHAR  The digits of every value as text, not character codes: one row per
%   value in column-major order, as CELLSTR gives them, padded with blanks on
%   the right, so EXTENDED(CHAR(X)) is X(:) again for a real X. Use
%   CHAR(DOUBLE(X)) for the characters whose codes X holds.
%
%   See also CELLSTR, NUM2STR.
texts = valueTexts(x);
if isempty(texts)
  c = '';
  return
end
c = char(texts(:));
