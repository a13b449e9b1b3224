function [status, output, errors] = octave_child (code, environment)
  % [STATUS, OUTPUT, ERRORS] = octave_child (CODE, ENVIRONMENT) runs CODE in a
  % new Octave with this one's load path, ENVIRONMENT ('NAME=VALUE ...',
  % prefixed to the command line) set, and returns its exit status, standard
  % output and standard error. CODE must not contain double quotes.
  if nargin < 2
    environment = '';
  end
  error_file = [tempname(), '.stderr'];
  command = sprintf ('%s %s --norc --no-history --no-window-system --quiet --eval "path (''%s''); %s" 2>%s', ...
                     environment, getenv ('XV_OCTAVE'), path (), code, error_file);
  [status, output] = system (command);
  errors = '';
  if exist (error_file, 'file')
    errors = fileread (error_file);
    delete (error_file);
  end
end
