function failures = replay_vector_cases (cases, files)
  % FAILURES = replay_vector_cases (CASES, FILES) calls every usable case of
  % read_vector_cases through its command and compares the result with the
  % expected value in class, storage dimensions, complexity and every byte, or
  % the error raised with the expected message exactly; FAILURES lists each
  % case that differs, and says so unless every vector file of FILES (names)
  % had a usable case.
  failures = {};
  usable = cases(cellfun (@isempty, {cases.unusable}));
  replayed = unique (regexprep ({usable.where}, ':.*', ''));
  if ~isequal (replayed, sort (files))
    failures{end + 1} = sprintf ('files replayed: %s; files: %s', strjoin (replayed, ' '), ...
                                 strjoin (sort (files), ' '));
  end
  for c = usable
    try
      result = feval (c.command, c.operands{:});
      if ~isempty (c.message)
        failures{end + 1} = sprintf ('%s: no error, expected "%s"', c.where, c.message);
      elseif ~strcmp (class (result), 'extended')
        failures{end + 1} = sprintf ('%s: a result of class %s', c.where, class (result));
      elseif ~isequal (storage_of (result), storage_of (c.expected))
        failures{end + 1} = sprintf ('%s: storage differs', c.where);
      end
    catch err
      if ~strcmp (err.message, c.message)
        failures{end + 1} = sprintf ('%s: raised "%s", expected "%s"', c.where, err.message, ...
                                     c.message);
      end
    end
  end
end
