function [values, dims] = readText(t)
%READTEXT  Raw values [10, N] of the number literals in text: the rows of a
%   char matrix (dimensions N-by-1) or the char rows of a cell array (its
%   dimensions).
if ischar(t)
  if ndims(t) > 2 || size(t, 1) == 0
    error('extended: cannot read ''%s'' as numbers (a %s char array)', t(:).', dimsText(size(t)));
  end
  values = readLiterals(t);
  dims = [size(t, 1), 1];
  return
end
values = readLiterals(t);
dims = size(t);
