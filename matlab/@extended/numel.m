function n = numel(x, varargin)
%NUMEL  Number of values of an extended array. With indices, 1: indexing an
%   extended array gives one extended array.
if nargin > 1
  n = 1;
  return
end
n = prod(size(x));
