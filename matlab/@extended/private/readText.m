function [values, dims] = readText(t)
%READTEXT  Raw values [10, N] of the number literals in text: the rows of a
%   char matrix (dimensions N-by-1) or the char rows of a cell array (its
%   dimensions).
if ischar(t)
  if ndims(t) > 2 || size(t, 1) == 0
    error('extended: cannot read ''%s'' as numbers', t(:).');
  end
  values = readLiterals(t);
  dims = [size(t, 1), 1];
  return
end
dims = size(t);
values = int8(zeros(10, numel(t)));
for k = 1:numel(t)
  if ~ischar(t{k}) || size(t{k}, 1) > 1
    error('extended: element %d of the cell array is not a char row', k);
  end
  if isempty(t{k})
    error('extended: '''' is not a number');
  end
  values(:, k) = readLiterals(t{k});
end
