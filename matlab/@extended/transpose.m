function y = transpose(x)
%TRANSPOSE  X.' : rows and columns of a 2-D extended array swapped; the values
%   are moved, not changed.
[re, im, dims] = rawValues(x);
if numel(dims) > 2
  error('extended: transpose is not defined for N-D arrays');
end
order = reshape(1:prod(dims), dims).';
re = re(:, order(:));
if isa(im, 'int8')
  im = im(:, order(:));
end
y = withStorage(x, re, im, size(order));
