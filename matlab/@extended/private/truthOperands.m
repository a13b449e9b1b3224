function operands = truthOperands(operands)
%TRUTHOPERANDS  The cell of operands with each extended one replaced by its
%   LOGICAL (a NaN raising), for the logical operators.
for k = 1:numel(operands)
  if isa(operands{k}, 'extended')
    operands{k} = logical(operands{k});
  end
end
