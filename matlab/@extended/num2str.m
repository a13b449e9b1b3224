function s = num2str(x, format)
%NUM2STR  Values as text. NUM2STR(X) gives each value's shortest digits as the
%   display shows them (a complex value as A+Bi), a matrix as rows of
%   right-aligned columns two blanks apart (past two dimensions its pages side
%   by side, as for doubles). NUM2STR(X, PREC) gives PREC significant digits of
%   each value, rounded once from its exact value; NUM2STR(X, FORMAT) formats
%   each row with SPRINTF's FORMAT, repeated for the columns.
%
%   See also SPRINTF, MAT2STR, CHAR.
if nargin > 1 && ischar(format)
  rowCount = size(x, 1);
  columnCount = numel(x) / max(rowCount, 1);
  lines = cell(rowCount, 1);
  for r = 1:rowCount
    row = subsref(x, substruct('()', {r, ':'}));
    lines{r} = formatText('num2str', repmat(format, 1, columnCount), {row});
  end
  s = strtrim(char(lines));
  return
end
if nargin > 1
  texts = valueTexts(x, sprintf('%%.%dg', fix(double(format))));
else
  texts = valueTexts(x);
end
if isempty(texts)
  s = '';
  return
end
texts = reshape(texts, size(texts, 1), []);
% Each column right-aligned, two blanks between columns.
s = '';
for c = 1:size(texts, 2)
  column = strjust(char(texts(:, c)), 'right');
  if c > 1
    s = [s, repmat(' ', size(column, 1), 2)];
  end
  s = [s, column];
end
