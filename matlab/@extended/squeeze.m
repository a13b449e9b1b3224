function y = squeeze(x)
%SQUEEZE  The array without its dimensions of size 1, as SQUEEZE takes a
%   double array: an array of two dimensions (a row included) is left as it is.
dims = size(x);
if numel(dims) > 2
  dims = dims(dims ~= 1);
  dims(end + 1:2) = 1;
end
y = reshape(x, dims);
