function e = equalPair(a, b)
%EQUALPAIR  ISEQUAL of two arguments, at least one of them extended.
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
% A missing imaginary part is +0, which equals any zero.
imA = imagOrZero(reA, imA);
imB = imagOrZero(reB, imB);
e = logical(sameValues(reA, reB)) && logical(sameValues(imA, imB));
