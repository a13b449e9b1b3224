function t = sprintf(template, varargin)
%SPRINTF  Formats data with extended values among it as sprintf does doubles,
%   each extended element one value (of a complex one its real part, as Octave
%   prints complex doubles): %e, %f and %g with any flags, width and precision print
%   its exact value rounded once to nearest (ties to even), %d, %i and %u a
%   whole value below 2^64 exactly and any other as %g with the same flags,
%   width and precision (as Octave does for a double), Inf and NaN as words;
%   %s shows the display's shortest digits; %c, %o, %x and %X take the value
%   rounded to double. Other arguments, literal text, escapes and the reuse of
%   the template behave as in sprintf.
%
%   See also FPRINTF, NUM2STR, MAT2STR.
t = formatText('sprintf', template, varargin);
