function y = ones(varargin)
%ONES  ONES(..., 'like', X) for an extended X: the extended array that
%   ONES gives for those dimensions, complex with +0 imaginary parts when X
%   is complex.
[dims, prototype] = likeArguments('ones', varargin);
sizes = num2cell(dims);
y = extended(ones(sizes{:}));
if ~isreal(prototype)
  y = extended(y, zeros(dims));
end
