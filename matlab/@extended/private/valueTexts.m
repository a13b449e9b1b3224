function texts = valueTexts(x, spec)
%VALUETEXTS  Each value of X as text, in a cell array of X's size: the display's
%   shortest digits that read back to the same bits, or with SPEC the printf
%   conversion SPEC of the exact value; a complex value as A+Bi or A-Bi.
if nargin < 2
  spec = '';
end
[re, im, dims] = rawValues(x);
texts = formatValues(re, spec);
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
texts = reshape(texts, [dims, 1]);
