function t = showText(x, name)
%SHOWTEXT  The text that shows X under NAME (disp's form for an empty name),
%   in the width of the command window.
[re, im, dims] = rawValues(x);
if exist('OCTAVE_VERSION', 'builtin')
  window = terminal_size();
  width = window(2);
else
  window = get(0, 'CommandWindowSize');
  width = window(1);
end
t = displayText(re, im, dims, name, width);
