function writenpy(file, x)
%WRITENPY  An array written to a numpy .npy file as long double, bit for bit.
%   WRITENPY(FILE, X) writes the extended array X as numpy's long double
%   (<f16), or complex long double (<c32) when X is complex, in Fortran order
%   with the dimensions of X: each value's 80 bits in the low 10 bytes of a
%   16-byte slot and the other 6 bytes zero, which numpy on x86-64 Linux loads
%   to the same values. A numeric or logical X is widened exactly first, as
%   EXTENDED(X) widens it.
%
%   See also READNPY, EXTENDED.
if nargin ~= 2 || ~ischar(file) || size(file, 1) ~= 1
  error('writenpy: writenpy(FILE, X) takes a file name and an array');
end
if ~isa(x, 'extended') && ~isnumeric(x) && ~islogical(x)
  error('writenpy: X must be an extended, numeric or logical array, not %s', class(x));
end
npyFile('write', file, extended(x));
