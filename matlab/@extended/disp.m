function disp(x)
%DISP  Shows the values of an extended array without a name: each value as
%   the shortest decimal that reads back to the same 80 bits (at most 21
%   significant digits), laid out as a double matrix; NaNs other than the
%   default NaN, pseudo-denormals and unnormals as '#' and 20 hex digits.
fprintf('%s', showText(x, ''));
