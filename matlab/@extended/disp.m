function disp(x)
%DISP  Shows the values of an extended array without a name: each value as
%   the shortest decimal that reads back to the same 80 bits (at most 21
%   significant digits), laid out as a double matrix: each column as wide as
%   its widest entry, decimal points aligned, columns split to fit the
%   terminal. The quiet NaN without payload shows as NaN with its sign bit set
%   (the x87 default NaN) and as -NaN with it clear (Octave's NaN), as
%   EXTENDED reads those words; other NaNs, pseudo-denormals and unnormals as
%   '#' and 20 hex digits.
fprintf('%s', showText(x, ''));
