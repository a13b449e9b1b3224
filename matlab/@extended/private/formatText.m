function t = formatText(who, fmt, args)
%FORMATTEXT  The text sprintf prints for the template FMT and the cell array of
%   arguments ARGS, extended arrays among them, by Octave's rules: escapes in a
%   single-quoted template, each conversion with the literal text after it,
%   the template used again while arguments remain and left at the first
%   conversion without one, an empty argument one value that prints nothing.
%   Each element of an extended argument is one value (of a complex one its
%   real part, as Octave prints complex doubles): %d, %i, %u, %e, %f and %g print it from
%   its exact value, %s shows the display's digits, other conversions its
%   double; every other argument prints as sprintf prints it.
if ~ischar(fmt)
  error('%s: format TEMPLATE must be a string', who);
end
if exist('OCTAVE_VERSION', 'builtin')
  if ~is_dq_string(fmt)
    fmt = do_string_escapes(fmt);
  end
else
  fmt = builtin('sprintf', strrep(fmt, '%', '%%'));
end
[literals, specs] = splitTemplate(who, fmt);
t = literals{1};
if isempty(specs)
  return
end
for k = 1:numel(args)
  if isa(args{k}, 'extended')
    args{k} = struct('raw', rawValues(args{k}));
  end
end
if all(cellfun(@isstruct, args))
  t = allExtended(literals, specs, args);
  if ischar(t)
    return
  end
end
state = struct('arg', 1, 'element', 1);
k = 1;
pieces = {t};
while state.arg <= numel(args)
  spec = specs{k};
  while any(spec == '*') && state.arg <= numel(args)
    [value, state] = nextValue(args, state, 'd');
    if isstruct(value)
      value = roundToDouble(value.raw);
    end
    spec = regexprep(spec, '\*', sprintf('%d', fix(double(value))), 'once');
  end
  if state.arg > numel(args)
    break
  end
  [value, state] = nextValue(args, state, spec(end));
  pieces{end + 1} = convert(spec, value);
  pieces{end + 1} = literals{k + 1};
  k = k + 1;
  if k > numel(specs) && state.arg <= numel(args)
    pieces{end + 1} = literals{1};
    k = 1;
  elseif k > numel(specs)
    break
  end
end
t = [pieces{:}];

function t = allExtended(literals, specs, args)
% The same text in one pass per conversion where every argument is a nonempty
% extended array and every conversion takes one value (no '*') and prints it
% by formatValues: value i goes to conversion mod(i - 1, m) + 1. [] where
% that does not hold.
t = [];
m = numel(specs);
helperSpecs = specs;
for j = 1:m
  if strcmp(specs{j}, '%s')
    helperSpecs{j} = '';
  elseif ~any(specs{j}(end) == 'diueEfFgG') || any(specs{j} == '*')
    return
  end
end
raw = cellfun(@(a) a.raw, args, 'UniformOutput', false);
if any(cellfun(@isempty, raw))
  return
end
raw = [raw{:}];
n = size(raw, 2);
texts = cell(1, n);
for j = 1:m
  texts(j:m:n) = formatValues(raw(:, j:m:n), helperSpecs{j});
end
which = mod(0:n - 1, m) + 1;
lead = repmat({''}, 1, n);
lead(which == 1) = literals(1);
pieces = [lead; texts; literals(which + 1)];
t = [pieces{:}];

function [literals, specs] = splitTemplate(who, fmt)
% LITERALS{1} is the text before the first conversion, LITERALS{k + 1} the
% text after SPECS{k}; '%%' (or '%' flags '%') is a literal '%'.
literals = {''};
specs = {};
k = 1;
while k <= numel(fmt)
  if fmt(k) ~= '%'
    next = find(fmt(k:end) == '%', 1);
    if isempty(next)
      next = numel(fmt) - k + 2;
    end
    literals{end} = [literals{end}, fmt(k:k + next - 2)];
    k = k + next - 1;
    continue
  end
  spec = regexp(fmt(k:end), '^%[-+ 0#]*(\*|\d+)?(\.(\*|\d*))?[lhL]?[diouxXfFeEgGcs%]', 'match', 'once');
  if isempty(spec)
    error('%s: invalid format specified', who);
  end
  if spec(end) == '%'
    literals{end} = [literals{end}, '%'];
  else
    specs{end + 1} = spec;
    literals{end + 1} = '';
  end
  k = k + numel(spec);
end

function [value, state] = nextValue(args, state, type)
% The next value for a conversion of TYPE: one element; for %s, the rest of
% a char argument or a run of whole numbers from 0 to 255 of another.
a = args{state.arg};
e = state.element;
n = 1;
if isstruct(a) && isempty(a.raw)
  value = [];
  count = 0;
elseif isstruct(a)
  value = struct('raw', a.raw(:, e));
  count = size(a.raw, 2);
elseif isempty(a)
  value = a;
  count = 0;
elseif type == 's' && ischar(a)
  value = a(e:end);
  n = numel(a) - e + 1;
  count = numel(a);
else
  count = numel(a);
  value = a(e);
  if type == 's'
    codes = double(a(e:end));
    stop = find(codes ~= fix(codes) | codes < 0 | codes > 255, 1);
    if isempty(stop)
      n = numel(codes);
    else
      n = max(stop - 1, 1);
    end
    value = a(e:e + n - 1);
  end
end
state.element = e + n;
if state.element > count
  state.arg = state.arg + 1;
  state.element = 1;
end

function t = convert(spec, value)
if ~isstruct(value)
  t = builtin('sprintf', spec, value);
  return
end
type = spec(end);
if any(type == 'diueEfFgG')
  texts = formatValues(value.raw, spec);
  t = texts{1};
elseif type == 's'
  texts = formatValues(value.raw, '');
  t = builtin('sprintf', spec, texts{1});
else
  t = builtin('sprintf', spec, roundToDouble(value.raw));
end
