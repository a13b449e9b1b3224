function [re, im] = storageHex(x)
%STORAGEHEX  The raw bits of every value of an extended object, read from its
%   storage field directly rather than through the class's methods: column
%   cell arrays of 20 hex digits (bytes 0 to 9), real parts and imaginary
%   parts ({} for a real object).
field = storage_of(x);
if iscell(field)
  parts = field;
else
  parts = {field, []};
end
re = hexOf(parts{1});
im = {};
if ~isempty(parts{2}) || isa(parts{2}, 'int8')
  im = hexOf(parts{2});
end

function h = hexOf(storage)
assert(isa(storage, 'int8') && size(storage, 1) == 10);
bytes = reshape(typecast(storage(:), 'uint8'), 10, []);
h = cell(size(bytes, 2), 1);
for k = 1:size(bytes, 2)
  h{k} = sprintf('%02X', bytes(:, k));
end
