function [status, output] = octave_child (code, environment)
  % [STATUS, OUTPUT] = octave_child (CODE, ENVIRONMENT) runs CODE in a new
  % Octave with this one's load path, ENVIRONMENT ('NAME=VALUE ...', prefixed
  % to the command line) set, and returns its exit status and standard output.
  % CODE must not contain double quotes.
  if nargin < 2
    environment = '';
  end
  command = sprintf ('%s %s --norc --no-history --no-window-system --quiet --eval "path (''%s''); %s" 2>/dev/null', ...
                     environment, getenv ('XV_OCTAVE'), path (), code);
  [status, output] = system (command);
end
