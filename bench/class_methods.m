function class_methods ()
  % class_methods times the extended class's own methods from Octave (the
  % class of <build>/octave on the path): element reads and writes at two
  % array sizes, isequal, concatenation, the constructor on numbers and on
  % text, and one long literal. Each row is the fastest of its samples against
  % a fixed goal, in the benchmark table's columns; the goals hold for any
  % array size, which the small and large rows of one operation show.
  big = quomar (ones (3, 1e6), zeros (3, 1));
  small = extended ([1; 2; 3]);
  copy = quomar (big, zeros (3, 1));
  texts = cellstr (num2str ((1:1e5)' / 7, '%.17g'));
  digits = ['0.', repmat('1234567890', 1, 1e5)];
  % name, statement, values it handles (for the per-value column), goal in
  % seconds a call
  rows = {
    'read/3',            'r = small(2);',              1,   20e-6
    'read/3e6',          'r = big(2, 5e5);',           1,   20e-6
    'write/3',           'small(2) = 0;',              1,   20e-6
    'write/3e6',         'big(1, 5e5) = 0;',           1,   20e-6
    'isequal/3e6',       'e = isequal(big, copy);',    3e6, 30e-3
    'vertcat/3+3',       'r = [small; small];',        6,   20e-6
    'construct/3',       'r = extended([1; 2; 3]);',   3,   20e-6
    'construct/1e5text', 'r = extended(texts);',       1e5, 0.3
    'literal/1e6digits', 'r = extended(digits);',      1,   0.2
  };
  missed = {};
  for k = 1:size (rows, 1)
    samples = time_statement (rows{k, 2}, big, small, copy, texts, digits);
    goal = rows{k, 4};
    target = sprintf ('<%gus', goal * 1e6);
    if min (samples) > goal
      target = [target, '!'];
      missed{end + 1} = ['class/', rows{k, 1}];
    end
    fprintf ('%-20s %-14s %8d %9.3f %9.3f %9s %6s %6s\n', ['class/', rows{k, 1}], 'extended', ...
             rows{k, 3}, min (samples) * 1e9 / rows{k, 3}, median (samples) * 1e9 / rows{k, 3}, ...
             sprintf ('%.1fus', min (samples) * 1e6), '', target);
  end
  if isempty (missed)
    fprintf ('every class target met\n');
  else
    fprintf ('class targets missed: %s\n', strjoin (missed, ' '));
  end
end

function samples = time_statement (statement, big, small, copy, texts, digits)
  % Five samples, each the mean of a loop of runs of the statement compiled
  % once by eval here, where the operands live; the loop is as long as makes
  % a sample about 20 ms, at most 1000 runs (one run is near the timer's grain).
  start = tic;
  eval (statement);
  loop = max (1, min (1000, round (20e-3 / toc (start))));
  samples = zeros (1, 5);
  for s = 1:5
    eval (sprintf ('start = tic; for i = 1:%d, %s end; samples(s) = toc (start) / %d;', ...
                   loop, statement, loop));
  end
end
