function [m, i] = extremum(name, outputs, arguments)
%EXTREMUM  MIN or MAX (NAME) of the arguments of one call, as they take
%   them: (X), (X, [], DIM) or (A, B); OUTPUTS is the caller's nargout.
n = numel(arguments);
i = [];
if n == 2 || (n == 3 && ~isempty(arguments{2}))
  if n == 3
    error('extended: %s: takes %s(A, B) or %s(X, [], DIM)', name, upper(name), upper(name));
  end
  if outputs > 1
    error('extended: %s: %s(A, B) has one output', name, upper(name));
  end
  m = ordering([name, '2'], arguments{1}, arguments{2});
  return
end
dim = 0;
if n == 3
  dim = arguments{3};
  if ~(isnumeric(dim) && isscalar(dim)) || dim < 1
    error('extended: %s: DIM must be a positive integer', name);
  end
end
if outputs > 1
  [m, i] = ordering(name, arguments{1}, double(dim));
else
  m = ordering(name, arguments{1}, double(dim));
end
