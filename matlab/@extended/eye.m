function y = eye(varargin)
%EYE  EYE(..., 'like', X) for an extended X: the extended array that
%   EYE gives for those dimensions, complex with +0 imaginary parts when X
%   is complex.
[dims, prototype] = likeArguments('eye', varargin);
sizes = num2cell(dims);
y = extended(eye(sizes{:}));
if ~isreal(prototype)
  y = extended(y, zeros(dims));
end
