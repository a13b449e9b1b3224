function assert(cond, varargin)
%ASSERT  ASSERT(COND) with an extended COND: an error unless COND is not
%   empty and no value is zero (a NaN is not zero, as ALL counts it).
%   ASSERT(OBSERVED, EXPECTED) with an extended argument: an error unless both
%   are extended arrays of the same size and complexity whose values are
%   equal numbers, a NaN only where the other has one, as ASSERT compares
%   doubles. ASSERT(OBSERVED, EXPECTED, TOL) compares the values rounded to
%   doubles, within TOL as ASSERT takes it.
if nargin == 1
  if isempty(cond) || ~all(cond(:))
    error('assert (%s) failed', 'cond');
  end
  return
end
if ~isa(cond, 'extended') && ~isa(varargin{1}, 'extended')
  builtin('assert', cond, varargin{:});
  return
end
expected = varargin{1};
if nargin == 3
  builtin('assert', double(cond), double(expected), varargin{2});
  return
end
if nargin > 3
  error('extended: assert: takes (COND), (OBSERVED, EXPECTED) or (OBSERVED, EXPECTED, TOL)');
end
rows = {};
if ~strcmp(class(cond), class(expected))
  rows(end + 1, :) = {'()', 'O', 'E', ['Class ', class(cond), ' != ', class(expected)]};
elseif ~isequal(size(cond), size(expected))
  rows(end + 1, :) = {'.', ['O(', dimsText(size(cond)), ')'], ...
                      ['E(', dimsText(size(expected)), ')'], 'Dimensions don''t match'};
elseif isreal(cond) ~= isreal(expected)
  reasons = {'complex != real', 'real != complex'};
  rows(end + 1, :) = {'()', 'O', 'E', reasons{1 + isreal(cond)}};
else
  for k = differingValues(cond, expected)
    rows(end + 1, :) = {sprintf('(%d)', k), valueText(cond, k), valueText(expected, k), ...
                        'values differ'};
  end
end
if isempty(rows)
  return
end
text = sprintf('ASSERT errors for:  assert (cond,expected,tol)\n\n  Location  |  Observed  |  Expected  |  Reason\n');
for r = 1:size(rows, 1)
  text = [text, sprintf('    %-8s   %-10s   %-10s   %s\n', rows{r, :})];
end
error('%s', text(1:end - 1));

function k = differingValues(a, b)
% Linear indices of the values that are not the same number (NaN matching NaN).
[reA, imA] = rawValues(a);
[reB, imB] = rawValues(b);
[~, nanA] = truthOf(a);
[~, nanB] = truthOf(b);
if isa(imA, 'int8')
  reA = [reA; imA];
  reB = [reB; imB];
end
k = find(any(reA ~= reB, 1) | nanA(:).' | nanB(:).');
same = false(size(k));
for n = 1:numel(k)
  if nanA(k(n)) || nanB(k(n))
    same(n) = nanA(k(n)) && nanB(k(n));
  else
    same(n) = logical(sameValues(reA(:, k(n)), reB(:, k(n))));
  end
end
k = k(~same);

function t = valueText(x, k)
% The display's digits of value K of X.
t = strtrim(showText(subsref(x, struct('type', '()', 'subs', {{k}})), ''));
