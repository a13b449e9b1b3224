function storage = hex_storage (texts, dims)
  % STORAGE = hex_storage (TEXTS, DIMS): the int8 storage array [10, DIMS] of
  % raw values written as '#' and 20 hex digits, bytes 0 to 9 in order
  % ('#0000000000000080FF3F' is 1), one cell of TEXTS per value.
  bytes = zeros (10, numel (texts), 'uint8');
  for k = 1:numel (texts)
    bytes(:, k) = sscanf (texts{k}(2:end), '%2x');
  end
  storage = reshape (typecast (bytes(:), 'int8'), [10, dims]);
end
