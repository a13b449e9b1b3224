function s = num2str(x, arg)
%NUM2STR  Values as text, laid out by the rules NUM2STR follows for doubles.
%   NUM2STR(X) gives each value's shortest digits as the display shows them
%   (a complex value as A+Bi), a matrix as rows of right-aligned columns of
%   one common width (past two dimensions its pages side by side). When
%   every finite value is whole and below 10^19 (all an extended holds
%   exactly), each prints as an integer and a column is two wider than the
%   largest one's digits (five at least with a NaN or Inf among real values);
%   otherwise a column is P+7 wide, where P is the decimal exponent of the
%   largest finite magnitude plus 5, kept between 5 and 16, or the most
%   significant digits a value shows if that is more.
%   NUM2STR(X, PREC) gives PREC significant digits of each value, rounded
%   once from its exact value, in columns PREC+7 wide. NUM2STR(X, FORMAT)
%   prints the values row by row with SPRINTF's FORMAT, repeated for the
%   columns when it holds one conversion (for complex values its conversion
%   prints the real part and, signed and followed by i, the imaginary part).
%   Blank columns that lead or trail in every row are dropped.
%
%   See also SPRINTF, MAT2STR, CHAR.
if ~isa(x, 'extended')
  % An extended precision argument brought a double here.
  s = num2str(x, double(arg));
  return
end
if isempty(x)
  s = '';
  return
end
x = reshape(x, size(x, 1), []);
if nargin > 1 && ischar(arg)
  s = formatted(x, arg);
  return
end
if nargin > 1
  if isa(arg, 'extended')
    arg = double(arg);
  end
  if ~(isnumeric(arg) && isscalar(arg) && arg >= 0 && arg == fix(arg))
    error('num2str: PRECISION must be a scalar integer >= 0');
  end
  [re, im] = partTexts(x, sprintf('%%.%dg', arg));
  width = arg + 7;
else
  [re, im, width] = shortestTexts(x);
end
s = laidOut(re, im, width);

function [re, im, width] = shortestTexts(x)
% The display's digits, or a whole value's integer, in the common width.
complexValued = ~isreal(x);
parts = {reshape(real(x), [], 1)};
if complexValued
  parts{2} = reshape(imag(x), [], 1);
end
magnitudes = cell(size(parts));
allFinite = true(numel(x), 1);
for k = 1:numel(parts)
  finite = isfinite(parts{k});
  allFinite = allFinite & finite;
  magnitudes{k} = abs(subsref(parts{k}, substruct('()', {finite})));
end
largest = max(vertcat(magnitudes{:}));
ndgt = 0;
if ~isempty(largest) && largest ~= 0
  % 21 digits round up to the next power of ten only for the value that
  % power reads as.
  text = sprintf('%.20e', largest);
  ndgt = str2double(text(strfind(text, 'e') + 1:end));
end
whole = ndgt <= 18;
for k = 1:numel(parts)
  p = subsref(parts{k}, substruct('()', {allFinite}));
  whole = whole && all(p == fix(p));
end
if whole
  [re, im] = partTexts(x, '%.0f');
  width = ndgt + 3;
  if ~complexValued && ~all(allFinite)
    width = max(width, 5);
  end
  return
end
[re, im] = partTexts(x, '');
texts = [re(:); im(:)];
digits = regexprep(texts, '^[-+]?([0-9]*)\.?([0-9]*)(e.*)?$', '$1$2');
digits(~cellfun(@isempty, regexp(digits, '[^0-9]', 'once'))) = {''};
digits = regexprep(digits, '^0+|0+$', '');
% As wide as %g of that many digits is laid out, and never touching.
width = max([min(max(ndgt + 5, 5), 16), cellfun(@numel, digits(:))']) + 7;
width = max([width, cellfun(@numel, texts(:))' + 1]);

function [re, im] = partTexts(x, spec)
% The texts of the real parts and, of a complex X, of the imaginary parts
% with their signs ({} for a real X).
re = valueTexts(real(x), spec);
im = {};
if ~isreal(x)
  im = valueTexts(imag(x), spec);
  unsigned = ~strncmp(im, '-', 1);
  im(unsigned) = strcat('+', im(unsigned));
end

function s = laidOut(re, im, width)
% Each real part right-aligned in WIDTH; an imaginary part and its i follow,
% left-aligned in WIDTH + 1.
padded = cellfun(@(t) [repmat(' ', 1, width - numel(t)), t], re, 'UniformOutput', false);
if ~isempty(im)
  tails = cellfun(@(t) [t, 'i', repmat(' ', 1, width - numel(t))], im, 'UniformOutput', false);
  padded = strcat(padded, tails);
end
rows = cell(size(padded, 1), 1);
for r = 1:numel(rows)
  rows{r} = deblank([padded{r, :}]);
end
s = strtrim(char(rows));

function s = formatted(x, fmt)
% SPRINTF's FORMAT along each row; for complex values the real part by FMT
% and the imaginary part signed and left-aligned by it, then i.
columnCount = size(x, 2);
if isreal(x)
  values = x;
  conversions = numel(strfind(strrep(fmt, '%%', ''), '%'));
  repeated = conversions <= 1 && ~any(strcmp(fmt, {'%s', '%c'}));
else
  fmt = [deblank(fmt), '%-+', fmt(2:end), 'i'];
  values = [real(x), imag(x)];
  order = reshape([1:columnCount; columnCount + (1:columnCount)], 1, []);
  values = subsref(values, substruct('()', {':', order}));
  repeated = true;
end
nl = char(10);
if repeated
  fmt = [deblank(repmat(fmt, 1, columnCount)), nl];
end
t = formatText('num2str', fmt, {values.'});
if isreal(x)
  rows = regexp(t, nl, 'split');
  rows = rows(~cellfun(@isempty, rows));
else
  % Each i moved up to its digits, the blanks after it.
  t = regexprep(t, [' +i', nl], ['i', nl]);
  t = regexprep(t, '( +)i', 'i$1');
  rows = regexp(t(1:end - 1), nl, 'split');
end
s = strtrim(char(rows));
