function y = roundedTo(x, name)
%ROUNDEDTO  The values of X as an array of class NAME (single or an integer
%   class), each part rounded once as NAME(D) rounds a double D.
[re, im, dims] = rawValues(x);
y = reshape(roundToClass(re, name), dims);
if isa(im, 'int8')
  if exist('OCTAVE_VERSION', 'builtin') && ~strcmp(name, 'single')
    error('extended: %s: Octave has no complex %s arrays (%s complex extended)', ...
          name, name, dimsText(dims));
  end
  y = complex(y, reshape(roundToClass(im, name), dims));
end
