function texts = valueTexts(x)
%VALUETEXTS  Each value of X as the display shows it, in a cell array of X's
%   size: the shortest digits that read back to the same bits; a complex value
%   as A+Bi or A-Bi.
[re, im, dims] = rawValues(x);
texts = formatValues(re, '');
if isa(im, 'int8')
  imTexts = formatValues(im, '');
  for k = 1:numel(texts)
    part = imTexts{k};
    if part(1) ~= '-'
      part = ['+', part];
    end
    texts{k} = [texts{k}, part, 'i'];
  end
end
texts = reshape(texts, [dims, 1]);
