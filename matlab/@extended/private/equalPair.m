function e = equalPair(a, b, nanEqualsNan)
%EQUALPAIR  ISEQUAL (or with NANEQUALSNAN, ISEQUALN) of two arguments, at
%   least one of them extended.
e = false;
operands = {a, b};
for k = 1:2
  if ~isa(operands{k}, 'extended')
    if ~(isnumeric(operands{k}) || islogical(operands{k}) || ischar(operands{k}))
      return
    end
    if ischar(operands{k})
      operands{k} = double(operands{k});
    end
    operands{k} = extended(operands{k});
  end
end
[reA, imA, dimsA] = rawValues(operands{1});
[reB, imB, dimsB] = rawValues(operands{2});
if ~isequal(dimsA, dimsB)
  return
end
option = {};
if nanEqualsNan
  option = {'nan'};
end
e = logical(sameValues(reA, reB, option{:}));
if e && (isa(imA, 'int8') || isa(imB, 'int8'))
  % A missing imaginary part is +0, which equals any zero.
  e = logical(sameValues(imagOrZero(reA, imA), imagOrZero(reB, imB), option{:}));
end
