function class_methods ()
  % class_methods times the extended class's own methods from Octave (the
  % class of <build>/octave on the path): element reads and writes at two
  % array sizes, isequal, joining, the constructor on numbers and on text, and
  % one long literal, and sum over 10^6 values, each against its goal. Two yardsticks come first, timed
  % the same way in the same run: an empty method and a trivial constructor of
  % a class made for the purpose, so a row can be read against the machine's
  % state (on a busy machine every Octave call costs a few times more).
  % Columns: name, values handled, fastest and median time per call, goal.
  yardstick = make_yardstick_class ();
  cleanup = onCleanup (@() remove_yardstick_class (yardstick));
  probe = yardstick_probe ();
  big = quomar (ones (3, 1e6), zeros (3, 1));
  small = extended ([1; 2; 3]);
  copy = quomar (big, zeros (3, 1));
  texts = cellstr (num2str ((1:1e5)' / 7, '%.17g'));
  digits = ['0.', repmat('1234567890', 1, 1e5)];
  operands = struct ('big', big, 'small', small, 'copy', copy, 'probe', probe);
  operands.texts = texts;
  operands.digits = digits;
  column = reshape (big, 3e6, 1);
  operands.column = column(1:1e6);
  % name, statement, values it handles, goal in seconds a call (0: none)
  rows = {
    'yardstick/emptyMethod', 'r = nothing(probe);',          1,   0
    'yardstick/constructor', 'r = yardstick_probe();',       1,   0
    'read/3',                'r = small(2);',                1,   20e-6
    'read/3e6',              'r = big(2, 5e5);',             1,   20e-6
    'write/3',               'small(2) = 0;',                1,   20e-6
    'write/3e6',             'big(1, 5e5) = 0;',             1,   20e-6
    'isequal/3e6',           'e = isequal(big, copy);',      3e6, 30e-3
    'vertcat/3+3',           'r = [small; small];',          6,   20e-6
    'construct/3',           'r = extended([1; 2; 3]);',     3,   20e-6
    'construct/1e5texts',    'r = extended(texts);',         1e5, 0.3
    'literal/1e6digits',     'r = extended(digits);',        1,   0.2
    'sum/1e6',               'r = sum(column);',             1e6, 10e-3
  };
  missed = {};
  fprintf ('%-30s %8s %12s %12s %10s\n', 'class method', 'values', 'fastest us', 'median us', 'goal us');
  for k = 1:size (rows, 1)
    samples = time_statement (rows{k, 2}, operands);
    goal = rows{k, 4};
    target = '';
    if goal > 0
      target = sprintf ('%g', goal * 1e6);
      if min (samples) > goal
        target = [target, '!'];
        missed{end + 1} = ['class/', rows{k, 1}];
      end
    end
    fprintf ('%-30s %8d %12.1f %12.1f %10s\n', ['class/', rows{k, 1}], rows{k, 3}, ...
             min (samples) * 1e6, median (samples) * 1e6, target);
  end
  if isempty (missed)
    fprintf ('every class target met\n');
  else
    fprintf ('class targets missed: %s\n', strjoin (missed, ' '));
  end
end

function samples = time_statement (statement, operands)
  % Five samples, each the mean of a loop of runs of the statement compiled
  % once by eval here, where the operands live; the loop is as long as makes
  % a sample about 20 ms, at most 1000 runs (one run is near the timer's grain).
  % The write rows assign to this function's own copy of the operand: the
  % first run copies the storage it shares with the caller, the others none.
  big = operands.big;
  small = operands.small;
  copy = operands.copy;
  probe = operands.probe;
  texts = operands.texts;
  digits = operands.digits;
  column = operands.column;
  start = tic;
  eval (statement);
  loop = max (1, min (1000, round (20e-3 / toc (start))));
  samples = zeros (1, 5);
  for s = 1:5
    eval (sprintf ('start = tic; for i = 1:%d, %s end; samples(s) = toc (start) / %d;', ...
                   loop, statement, loop));
  end
end

function folder = make_yardstick_class ()
  % A class with a one-field constructor and a method that does nothing.
  folder = tempname ();
  mkdir (fullfile (folder, '@yardstick_probe'));
  write_file (fullfile (folder, '@yardstick_probe', 'yardstick_probe.m'), ...
              'function p = yardstick_probe ()\np = class (struct (''v'', 1), ''yardstick_probe'');\n');
  write_file (fullfile (folder, '@yardstick_probe', 'nothing.m'), 'function p = nothing (p)\n');
  addpath (folder);
end

function remove_yardstick_class (folder)
  rmpath (folder);
  confirm_recursive_rmdir (false, 'local');
  rmdir (folder, 's');
end

function write_file (name, text)
  id = fopen (name, 'w');
  fprintf (id, text);
  fclose (id);
end
