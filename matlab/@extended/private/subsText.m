function t = subsText(subs)
%SUBSTEXT  Subscripts as a message shows them: numbers as written, ':' as
%   itself, any other array by its size and class ('2, :, 1x3 logical').
parts = cell(1, numel(subs));
for k = 1:numel(subs)
  q = subs{k};
  if ischar(q) && strcmp(q, ':')
    parts{k} = ':';
  elseif isnumeric(q) && isscalar(q) && isreal(q)
    parts{k} = num2str(double(q));
  else
    parts{k} = sprintf('%s %s', dimsText(size(q)), class(q));
  end
end
t = strjoin(parts, ', ');
