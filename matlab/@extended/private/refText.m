function t = refText(s)
%REFTEXT  A subscript structure as written after X: '.name', '{2}', '(:, 1)',
%   one after the other for a chain of them.
t = '';
for k = 1:numel(s)
  switch s(k).type
    case '.'
      t = [t, '.', s(k).subs];
    case '{}'
      t = [t, '{', subsText(s(k).subs), '}'];
    otherwise
      t = [t, '(', subsText(s(k).subs), ')'];
  end
end
