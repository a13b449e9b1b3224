function s = mat2str(x, varargin)
%MAT2STR  Text that EVAL reads back to the same extended array, bit for bit:
%   EXTENDED with each value's shortest digits quoted ('#' and 20 hex digits
%   for NaNs with a payload and unsupported encodings), a cell array of them
%   for more than one value, and for a complex array the real and imaginary
%   parts as two such arguments. MAT2STR(X, N) gives N significant digits of
%   each value instead, rounded once from its exact value; 'class' changes
%   nothing, the text names the class already. X must be 2-D.
%
%   See also NUM2STR, NUM2HEX.
if ndims(x) > 2
  error('mat2str: X must be two dimensional');
end
spec = '';
for k = 1:numel(varargin)
  if ~ischar(varargin{k})
    spec = sprintf('%%.%dg', fix(double(varargin{k})));
  elseif ~strcmp(varargin{k}, 'class')
    error('mat2str: ''%s'' is neither a precision nor ''class''', varargin{k});
  end
end
[re, im, dims] = rawValues(x);
if prod(dims) == 0
  s = sprintf('extended(zeros(%d, %d))', dims(1), dims(2));
  return
end
s = ['extended(', literalText(formatValues(re, spec), dims)];
if isa(im, 'int8')
  s = [s, ', ', literalText(formatValues(im, spec), dims)];
end
s = [s, ')'];

function s = literalText(texts, dims)
% 'v' for one value, {'a' 'b'; 'c' 'd'} for more.
quoted = strcat('''', texts, '''');
if numel(quoted) == 1
  s = quoted{1};
  return
end
quoted = reshape(quoted, dims);
rows = cell(1, dims(1));
for r = 1:dims(1)
  rows{r} = strjoin(quoted(r, :), ' ');
end
s = ['{', strjoin(rows, '; '), '}'];
