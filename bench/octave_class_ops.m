function octave_class_ops ()
  % octave_class_ops () times the extended class's element-wise operators
  % called from Octave (<build>/octave on the path), each against the plug-in
  % that computes the same values in the same run and on the same arithmetic
  % (XV_ARITHMETIC as the caller set it): a + b on 3-by-10^6 arrays against
  % quomar(a, b), a .* s with s 1-by-10^6 against tagsel(a, s), and x + y,
  % x + 1 on 1-by-1 operands against 20 microseconds a call. Then, with no
  % target, operators the class's own kernels compute, each beside the
  % plug-in of the same operation on as many values: a - d (d all twos, so
  % that nothing cancels), a + x (one value
  % for all) and a + c (c 1-by-10^6, one value a column: runs of three)
  % against quomar(a, b), a .* b against tagsel(a, s). Rows in the benchmark
  % table's columns.
  n = 1e6;
  a = quomar (ones (3, n), zeros (3, 1));
  b = quomar (ones (3, n), zeros (3, 1));
  s = perrik ([1; 0; 0], quomar (ones (3, n), zeros (3, 1)));
  c = perrik ([0; 1; 0], quomar (ones (3, n), zeros (3, 1)));
  d = quomar (2 * ones (3, n), zeros (3, 1));
  x = extended (1);
  y = extended (2);
  rows = {'a + b',  'quomar(a, b)', 3 * n, true
          'a .* s', 'tagsel(a, s)', 3 * n, true
          'x + y',  '',             1,     true
          'x + 1',  '',             1,     true
          'a - d',  'quomar(a, b)', 3 * n, false
          'a + x',  'quomar(a, b)', 3 * n, false
          'a + c',  'quomar(a, b)', 3 * n, false
          'a .* b', 'tagsel(a, s)', 3 * n, false};
  missed = {};
  for k = 1:size (rows, 1)
    [op, bound, values, targeted] = rows{k, :};
    samples = [];
    reference = Inf;
    % Three rounds, each the plug-in's calls and then the operator's, so that
    % a neighbour busy for a while slows no row's every sample.
    for round = 1:3
      if isempty (bound)
        samples = [samples, time_calls(op, 5, 1000, a, b, s, c, d, x, y)];
      else
        reference = min (reference, min (time_calls (bound, 3, 1, a, b, s, c, d, x, y)));
        samples = [samples, time_calls(op, 3, 1, a, b, s, c, d, x, y)];
      end
    end
    if isempty (bound)
      ratio = '';
      shown = '';
      target = '<20us';
      met = min (samples) <= 20e-6;
    else
      ratio = sprintf ('%.2f', min (samples) / reference);
      shown = sprintf ('%.3f', reference * 1e9 / values);
      target = '1.30';
      met = min (samples) / reference <= 1.30;
    end
    if ~targeted
      target = '';
      met = true;
    end
    if ~met
      target = [target, '!'];
      missed{end + 1} = op;
    end
    fprintf ('%-20s %-14s %8d %9.3f %9.3f %9s %6s %6s\n', ['class/', strrep(op, ' ', '')], ...
             'extended', values, min (samples) * 1e9 / values, median (samples) * 1e9 / values, ...
             shown, ratio, target);
  end
  if isempty (missed)
    fprintf ('every class operator target met\n');
  else
    fprintf ('class operator targets missed: %s\n', strjoin (missed, ', '));
  end

end

function samples = time_calls (call, count, loop, a, b, s, c, d, x, y)
  % Written out and compiled once by eval, as a user's loop runs: feval or a
  % handle would add their own cost. The operands are named as the call names them.
  eval ([call, ';']);
  samples = zeros (1, count);
  for c = 1:count
    eval (sprintf ('start = tic; for i = 1:%d, r = %s; end; samples(c) = toc (start) / %d;', ...
                   loop, call, loop));
  end
end
