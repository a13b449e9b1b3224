function tf = issorted(x, mode)
%ISSORTED  True when the values of a real extended vector are in SORT's
%   order: ISSORTED(X) ascending, ISSORTED(X, 'descend') descending, NaNs
%   where SORT places them.
if nargin < 2
  mode = 'ascend';
end
if ~ischar(mode) || ~any(strcmpi(mode, {'ascend', 'descend'}))
  error('extended: issorted: MODE must be ''ascend'' or ''descend''');
end
dims = size(x);
if sum(dims ~= 1) > 1 && numel(x) > 0
  error('extended: issorted: takes a vector');
end
% The stable sort moves nothing exactly when the values are in order.
[ignored, order] = sort(reshape(x, numel(x), 1), mode);
tf = isequal(order(:)', 1:numel(x));
