function dims = logicalDims(storage)
%LOGICALDIMS  The dimensions of the array that a storage array [10, dims]
%   stands for, at least two and without trailing ones past the second.
dims = size(storage);
dims = dims(2:end);
if numel(dims) < 2
  dims(end + 1:2) = 1;
end
while numel(dims) > 2 && dims(end) == 1
  dims(end) = [];
end
