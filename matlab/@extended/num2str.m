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
  texts = valueTexts(x);
  [re, im] = rawValues(x);
  spec = sprintf('%%.%dg', fix(double(format)));
  texts = reshape(formatValues(re, spec), size(texts));
  if isa(im, 'int8')
    imTexts = formatValues(im, spec);
    for k = 1:numel(texts)
      part = imTexts{k};
      if part(1) ~= '-'
        part = ['+', part];
      end
      texts{k} = [texts{k}, part, 'i'];
    end
  end
else
  texts = valueTexts(x);
end
if isempty(texts)
  s = '';
  return
end
texts = reshape(texts, size(texts, 1), []);
widths = max(cellfun(@numel, texts), [], 1);
lines = cell(size(texts, 1), 1);
for r = 1:size(texts, 1)
  line = '';
  for c = 1:size(texts, 2)
    gap = '  ';
    if c == 1
      gap = '';
    end
    line = [line, gap, repmat(' ', 1, widths(c) - numel(texts{r, c})), texts{r, c}];
  end
  lines{r} = line;
end
s = char(lines);
