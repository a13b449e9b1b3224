function values = flipSign(values)
%FLIPSIGN  Raw values with the sign bit (top bit of byte 9) flipped: an exact
%   negation of every encoding, NaNs included.
if isempty(values)
  return
end
bytes = reshape(typecast(values(:), 'uint8'), size(values));
bytes(10, :) = bitxor(bytes(10, :), uint8(128));
values = reshape(typecast(bytes(:), 'int8'), size(values));
