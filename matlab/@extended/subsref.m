function y = subsref(x, s)
%SUBSREF  X(I, J, ...): the values at the subscripts, as indexing a double
%   array of the same shape selects them (END, ':', logical masks, linear
%   indices); the result keeps the complexity of X.
if ~strcmp(s(1).type, '()')
  error('extended: only X(...) indexing is defined for extended arrays');
end
[re, im, dims] = rawValues(x);
positions = reshape(1:prod(dims), dims);
picked = positions(s(1).subs{:});
re = re(:, picked(:));
if isa(im, 'int8')
  im = im(:, picked(:));
end
y = withStorage(x, re, im, size(picked));
if numel(s) > 1
  y = subsref(y, s(2:end));
end
