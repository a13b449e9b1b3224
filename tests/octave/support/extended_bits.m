function storage = extended_bits (values)
  % STORAGE = extended_bits (VALUES): the int8 storage array [10, size(VALUES)]
  % of the extended values exactly equal to the real doubles VALUES, worked out
  % from the double's fields (the reference for the tests, apart from the
  % plug-ins' widening): significand with its integer bit, little-endian, then
  % sign and exponent biased by 16383. A NaN is quiet with the double's payload.
  bits = typecast (double (values(:)), 'uint64');
  n = numel (bits);
  bytes = zeros (10, n, 'uint8');
  for k = 1:n
    sign = bitshift (bits(k), -63);
    exponent = double (bitand (bitshift (bits(k), -52), uint64 (2047)));
    fraction = bitand (bits(k), uint64 (2^52 - 1));
    if exponent == 2047
      significand = bitor (bitshift (fraction, 11), uint64 (2^63));
      if fraction ~= 0
        significand = bitor (significand, uint64 (2^62));
      end
      biased = 32767;
    elseif exponent == 0 && fraction == 0
      significand = uint64 (0);
      biased = 0;
    elseif exponent == 0
      top = floor (log2 (double (fraction)));
      significand = bitshift (fraction, 63 - top);
      biased = 15309 + top;
    else
      significand = bitor (bitshift (fraction, 11), uint64 (2^63));
      biased = exponent - 1023 + 16383;
    end
    bytes(1:8, k) = typecast (significand, 'uint8');
    bytes(9:10, k) = typecast (uint16 (biased + 32768 * double (sign)), 'uint8');
  end
  storage = reshape (typecast (bytes(:), 'int8'), [10, size(values)]);
end
