function octave_calls (mexrun, commands)
  % octave_calls (MEXRUN, COMMANDS) times each command of COMMANDS (rows of
  % name and operand count, the catalog's, as scripts/bench passes them)
  % called from Octave (the .oct files of <build>/octave on the path) with
  % extended operands of 1 and 10^6 vectors, and prints rows in the benchmark
  % table's columns. For 10^6 vectors the bound is the same call through
  % MEXRUN --bench (the runner's host, input check off) timed just before, and
  % the ratio is Octave's fastest call over the runner's; the 1-vector rows
  % hold to 10 microseconds a call. Operands are ones: the x87 unit takes as
  % long for any normal value.
  missed = {};
  for k = 1:size (commands, 1)
    name = commands{k, 1};
    for n = [1, 1e6]
      [operands, texts] = ones_operands (name, commands{k, 2}, n);
      % Written out as a user writes it: feval or a function handle would add
      % their own cost, several times the call's at one vector.
      call = sprintf ('%s(%s)', name, strjoin (strcat ('operands{', ...
                      arrayfun (@num2str, 1:numel (operands), 'UniformOutput', false), '}'), ', '));
      % Three rounds, each the runner's calls and then Octave's, so that a
      % neighbour busy for a while slows no row's every sample.
      samples = [];
      runner = Inf;
      for round = 1:3
        if n == 1
          % Each sample averages a loop of calls: one call is near the timer's grain.
          samples = [samples, time_calls(call, operands, 5, 1000)];
        else
          runner = min (runner, runner_seconds (mexrun, name, texts, 5));
          samples = [samples, time_calls(call, operands, 5, 1)];
        end
      end
      if n == 1
        bound = '';
        ratio = '';
        target = '<10us';
        met = min (samples) < 10e-6;
      else
        bound = sprintf ('%.3f', runner * 1e9 / n);
        ratio = sprintf ('%.2f', min (samples) / runner);
        target = '1.10';
        met = min (samples) / runner <= 1.10;
      end
      if ~met
        target = [target, '!'];
        missed{end + 1} = sprintf ('octave/%s/%d', name, n);
      end
      fprintf ('%-20s %-14s %8d %9.3f %9.3f %9s %6s %6s\n', ['octave/', name], 'extended', n, ...
               min (samples) * 1e9 / n, median (samples) * 1e9 / n, bound, ratio, target);
    end
  end
  if isempty (missed)
    fprintf ('every Octave target met\n');
  else
    fprintf ('Octave targets missed: %s\n', strjoin (missed, ' '));
  end
end

function [operands, texts] = ones_operands (name, count, n)
  % Extended operands of n vectors (or n scalars, for a command that refuses
  % two operands of vectors, as tagsel does), each built by a command from
  % plain ones, and the runner's notation for them. Each operand has blocks of
  % its own, as the runner's have: one object passed twice loads both operands
  % from the same addresses, which alone made a 10^6-vector perrik a tenth
  % slower.
  operands = {quomar(ones (3, n), zeros (3, 1))};
  texts = {sprintf('extended(ones(3,%d))', n)};
  if count == 2
    if takes_scalars (name)
      operands{2} = perrik ([1; 0; 0], quomar (ones (3, n), zeros (3, 1)));
      texts{2} = sprintf ('extended(ones(1,%d))', n);
    else
      operands{2} = quomar (ones (3, n), zeros (3, 1));
      texts{2} = texts{1};
    end
  end
end

function scalars = takes_scalars (name)
  % Whether the command's second operand is scalars: two of 3-by-2 vectors
  % are then of incompatible dimensions.
  try
    feval (name, ones (3, 2), ones (3, 2));
    scalars = false;
  catch err
    if ~strcmp (err.identifier, [name, ':dimensions'])
      rethrow (err);
    end
    scalars = true;
  end
end

function samples = time_calls (call, operands, count, loop)
  % The loop is compiled once by eval and runs here, where operands lives.
  eval ([call, ';']);
  samples = zeros (1, count);
  for s = 1:count
    eval (sprintf ('start = tic; for i = 1:%d, result = %s; end; samples(s) = toc (start) / %d;', ...
                   loop, call, loop));
  end
end

function seconds = runner_seconds (mexrun, name, texts, count)
  quoted = cellfun (@(t) ['''', t, ''''], texts, 'UniformOutput', false);
  [status, output] = system (sprintf ('%s --bench %d %s %s 2>&1 >/dev/null', mexrun, count, ...
                                      name, strjoin (quoted, ' ')));
  found = regexp (output, 'min ([0-9.e+-]+) s', 'tokens', 'once');
  if status ~= 0 || isempty (found)
    error ('octave_calls: %s --bench failed: %s', mexrun, output);
  end
  seconds = str2double (found{1});
end
