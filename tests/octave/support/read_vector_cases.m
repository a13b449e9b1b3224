function cases = read_vector_cases (text)
  % CASES = read_vector_cases (TEXT) turns the output of vector_export (the
  % cases of the vector files, their operands and expected values as the
  % runner builds them) into Octave values. CASES is a struct array with fields
  % where, command, operands (a cell), expected (a value, or [] for an error),
  % message ('' unless an error is expected) and unusable ('' or why the case
  % cannot be written in Octave: Octave has no complex integer arrays).
  cases = struct ('where', {}, 'command', {}, 'operands', {}, 'expected', {}, ...
                  'message', {}, 'unusable', {});
  lines = strsplit (text, "\n");
  for k = 1:numel (lines)
    line = lines{k};
    if isempty (line)
      continue;
    end
    [word, rest] = strtok (line);
    rest = strtrim (rest);
    switch word
      case 'case'
        [where, command] = strtok (rest);
        cases(end + 1).where = where;
        cases(end).command = strtrim (command);
        cases(end).operands = {};
        cases(end).expected = [];
        cases(end).message = '';
        cases(end).unusable = '';
      case {'operand', 'value'}
        tokens = strsplit (rest, ' ');
        [value, at, unusable] = parse_value (tokens, 1);
        if at ~= numel (tokens) + 1
          error ('read_vector_cases: trailing tokens in line %d', k);
        end
        if ~isempty (unusable)
          cases(end).unusable = unusable;
        end
        if strcmp (word, 'operand')
          cases(end).operands{end + 1} = value;
        else
          cases(end).expected = value;
        end
      case 'error'
        cases(end).message = rest;
      otherwise
        error ('read_vector_cases: unknown line %d: %s', k, line);
    end
  end
end

function [value, at, unusable] = parse_value (tokens, at)
  unusable = '';
  kind = tokens{at};
  at = at + 1;
  switch kind
    case 'unset'
      value = [];
    case 'handle'
      value = str2func (tokens{at});
      at = at + 1;
    case 'dense'
      cls = tokens{at};
      [dims, at] = parse_dims (tokens, at + 1);
      re = from_bytes (tokens{at}, cls, dims);
      im = from_bytes (tokens{at + 1}, cls, dims);
      at = at + 2;
      if strcmp (tokens{at - 1}, '-')
        value = re;
      elseif isinteger (re)
        % Only an extended object's storage may be complex int8 here.
        value = {re, im};
        unusable = 'complex integers';
      else
        value = complex (re, im);
      end
    case 'sparse'
      cls = tokens{at};
      rows = str2double (tokens{at + 1});
      columns = str2double (tokens{at + 2});
      ir = double (from_bytes (tokens{at + 3}, 'uint64', []));
      jc = double (from_bytes (tokens{at + 4}, 'uint64', []));
      re = double (from_bytes (tokens{at + 5}, cls, []));
      im = from_bytes (tokens{at + 6}, cls, []);
      at = at + 7;
      if ~isempty (im)
        re = complex (re, double (im));
      end
      column = zeros (numel (ir), 1);
      for j = 1:columns
        column(jc(j) + 1:jc(j + 1)) = j;
      end
      value = sparse (ir(:) + 1, column, re(:), rows, columns);
      if strcmp (cls, 'logical')
        value = logical (value);
      end
    case 'cell'
      [dims, at] = parse_dims (tokens, at);
      value = cell (dims);
      for e = 1:numel (value)
        [value{e}, at, inner] = parse_value (tokens, at);
        unusable = [unusable, inner];
      end
    case {'struct', 'object'}
      if strcmp (kind, 'object')
        name = tokens{at};
        at = at + 1;
      end
      [dims, at] = parse_dims (tokens, at);
      count = str2double (tokens{at});
      names = tokens(at + 1:at + count);
      at = at + 1 + count;
      values = cell (count, prod (dims));
      for e = 1:prod (dims)
        for f = 1:count
          [values{f, e}, at, inner] = parse_value (tokens, at);
          % Octave's form of complex storage in an extended object.
          if strcmp (kind, 'object') && strcmp (name, 'extended') && f == 1
            inner = '';
          end
          unusable = [unusable, inner];
        end
      end
      if count == 0
        value = repmat (struct (), dims);
      else
        value = reshape (cell2struct (values, names, 1), dims);
      end
      if strcmp (kind, 'object')
        % The installed package's storage_object makes extended objects only.
        try
          value = storage_object (value, name);
        catch err
          if ~strcmp (err.identifier, 'storage_object:unmade')
            rethrow (err);
          end
          unusable = [unusable, 'objects the test host alone makes'];
        end
      end
    otherwise
      error ('read_vector_cases: unknown value kind %s', kind);
  end
end

function [dims, at] = parse_dims (tokens, at)
  n = str2double (tokens{at});
  dims = str2double (tokens(at + 1:at + n));
  at = at + 1 + n;
end

function value = from_bytes (hex, cls, dims)
  if strcmp (hex, '-')
    value = [];
    return;
  end
  if strcmp (hex, '.')
    bytes = zeros (0, 1, 'uint8');
  else
    bytes = uint8 (sscanf (hex, '%2x'));
  end
  switch cls
    case 'char'
      value = char (typecast (bytes, 'uint16'));
    case 'logical'
      value = bytes ~= 0;
    otherwise
      value = typecast (bytes, cls);
  end
  if ~isempty (dims)
    value = reshape (value, dims);
  end
end
