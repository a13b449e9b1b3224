function [dims, prototype] = likeArguments(name, arguments)
%LIKEARGUMENTS  The dimensions and the prototype of a NAME(DIMS..., 'like', X)
%   call: DIMS as ZEROS takes them (none: 1-by-1; N: N-by-N; M, N, ...; or a
%   size vector).
n = numel(arguments);
if n < 2 || ~ischar(arguments{n - 1}) || ~strcmpi(arguments{n - 1}, 'like')
  error('extended: %s: takes %s(..., ''like'', X)', name, name);
end
prototype = arguments{n};
sizes = arguments(1:n - 2);
for k = 1:numel(sizes)
  if isa(sizes{k}, 'extended')
    sizes{k} = double(sizes{k});
  end
end
dims = size(zeros(sizes{:}));
