function x = readnpy(file)
%READNPY  An extended array read from a numpy .npy file, bit for bit.
%   X = READNPY(FILE) reads numpy's long double (<f16) and complex long double
%   (<c32) files, in C or Fortran order and of any shape, each value the 80
%   bits in the low 10 bytes of its 16-byte slot; the other 6 bytes are
%   ignored, as numpy leaves whatever was in memory there. Files of <f8, <c16,
%   <f4, <c8 and of the integer types up to 64 bits are read too, every value
%   widened exactly. A 0-d array gives a scalar, a 1-d array of N elements an
%   N-by-1 column, any other shape its own dimensions.
%
%   <f16 names no format: numpy on a machine whose long double is another
%   format (IEEE binary128 on 64-bit ARM Linux, double elsewhere) writes its
%   files under the same name, and no byte tells them apart; READNPY reads
%   them as the x87 format and so misreads them without noticing. Read only
%   <f16 files written where long double is the x87 format (x86-64 Linux).
%
%   Any other file (another element type, big-endian elements, a structured or
%   object array, a header version or length it does not take, a file cut
%   short or with bytes after its data, or one larger than the memory there
%   is to read it into) is refused with an error naming the file and the
%   problem; nothing past the file's end is read, and the size is checked
%   before any of the file is.
%
%   See also WRITENPY, EXTENDED.
if nargin ~= 1 || ~ischar(file) || size(file, 1) ~= 1
  error('readnpy: readnpy(FILE) takes one file name');
end
x = npyFile('read', file);
