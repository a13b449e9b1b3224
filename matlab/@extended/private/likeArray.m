function y = likeArray(name, arguments)
%LIKEARRAY  NAME(DIMS..., 'like', X) for NAME a double array builder (ZEROS,
%   ONES, EYE): its array widened to extended, complex with +0 imaginary
%   parts when X is complex.
[dims, prototype] = likeArguments(name, arguments);
sizes = num2cell(dims);
y = extended(feval(name, sizes{:}));
if ~isreal(prototype)
  y = extended(y, zeros(dims));
end
