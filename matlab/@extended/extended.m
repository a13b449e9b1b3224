function x = extended(a, b)
%EXTENDED  Arrays of 80-bit x87 double-extended values.
%   X = EXTENDED() is the 0-by-0 extended array.
%   X = EXTENDED(A) widens the numeric array A exactly: double, single, every
%   integer class (int64 and uint64 included, as a 64-bit significand holds
%   them) and logical; complex A gives a complex X. An extended A is returned
%   as it is.
%   X = EXTENDED(T) reads text: each row of the char matrix T, or each element
%   of the cell array of char rows T, is one number literal (one sign at most,
%   blanks, a decimal or hex float such as 0x1.8p3, Inf, NaN (the x87's
%   default NaN, sign bit set), -NaN (the same with the sign bit clear, as
%   Octave's NaN widens), or '#' and the 20 hex digits of bytes 0 to 9) read
%   exactly, so EXTENDED('0.1') is 0.1 rounded once to the 64-bit
%   significand; '--1' is refused. A char matrix gives a column, a cell array
%   its own shape. Use EXTENDED(DOUBLE('abc')) for character codes.
%   X = EXTENDED(RE, IM) is the complex array RE + IM*i of two real arrays of
%   the same size (or a scalar and an array), each taken as EXTENDED takes it.
%
%   Messages: an error of the class starts with 'extended:' and names the
%   operation and the sizes or types involved. Octave puts its own text in
%   place of two of them: an error inside [A, B] or [A; B] is reported as
%   'extended/horzcat method failed' (or vertcat; HORZCAT(A, B) and
%   VERTCAT(A, B) give the class's message), and X.NAME = V fails in Octave
%   before the class sees it ('invalid dot name structure assignment because
%   the structure array is empty ...'); X.NAME gives the class's message.
%
%   FOR V = X cannot step through an extended array: Octave refuses a FOR
%   over any object of this kind of class. Use FOR K = 1:NUMEL(X), V = X(K),
%   or ARRAYFUN.
%
%   See also DOUBLE, NUM2HEX, DISP.
if nargin == 1
  % Real numbers straight into storage: the common case, kept to few calls.
  if isa(a, 'double') && isreal(a)
    x = class(struct('extended', widenValues(a)), 'extended');
    return
  end
  if isa(a, 'extended')
    x = a;
    return
  end
  if isreal(a) && (isnumeric(a) || islogical(a))
    if islogical(a)
      a = double(a);
    end
    x = class(struct('extended', widenValues(a)), 'extended');
    return
  end
end
x = class(struct('extended', int8(zeros(10, 0, 0))), 'extended');
if nargin == 0
  return
end
if nargin == 1
  [re, im, dims] = widen(a);
  x = withStorage(x, re, im, dims);
  return
end
[re, reImag, reDims] = widen(a);
[im, imImag, imDims] = widen(b);
if ~isempty(reImag) || ~isempty(imImag)
  error('extended: extended(RE, IM) takes real parts (RE is %s, IM is %s)', ...
        kindText(a, reImag), kindText(b, imImag));
end
if prod(reDims) == 1 && prod(imDims) ~= 1
  re = repmat(re, 1, prod(imDims));
  reDims = imDims;
elseif prod(imDims) == 1 && prod(reDims) ~= 1
  im = repmat(im, 1, prod(reDims));
elseif ~isequal(reDims, imDims)
  error('extended: extended(RE, IM) takes parts of the same size, or a scalar (RE is %s, IM is %s)', ...
        dimsText(reDims), dimsText(imDims));
end
x = withStorage(x, re, im, reDims);

function t = kindText(a, im)
%KINDTEXT  'complex 2x1 double' or 'real 1x1 extended': a part for a message.
kind = 'real';
if ~isempty(im)
  kind = 'complex';
end
t = sprintf('%s %s %s', kind, dimsText(size(a)), class(a));
