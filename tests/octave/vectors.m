% The bit-exact vector files (every one vector_export finds) replayed in Octave: the
% operands and expected values are the runner's, exported by vector_export;
% every call goes through the .oct command and its result is compared with the
% expected value in class, storage dimensions, complexity and every byte, or
% its error message exactly.

%!shared cases, files
%! [status, text] = system ([getenv('XV_VECTOR_EXPORT'), ' --list']);
%! assert (status, 0, text);
%! files = strsplit (strtrim (text), "\n");
%! [status, text] = system (getenv ('XV_VECTOR_EXPORT'));
%! assert (status, 0, text);
%! cases = read_vector_cases (text);

%!test
%! failures = {};
%! for c = cases(cellfun (@isempty, {cases.unusable}))
%!   try
%!     result = feval (c.command, c.operands{:});
%!     if ~isempty (c.message)
%!       failures{end + 1} = sprintf ('%s: no error, expected "%s"', c.where, c.message);
%!     elseif ~strcmp (class (result), 'extended')
%!       failures{end + 1} = sprintf ('%s: a result of class %s', c.where, class (result));
%!     elseif ~isequal (storage_of (result), storage_of (c.expected))
%!       failures{end + 1} = sprintf ('%s: storage differs', c.where);
%!     end
%!   catch err
%!     if ~strcmp (err.message, c.message)
%!       failures{end + 1} = sprintf ('%s: raised "%s", expected "%s"', c.where, err.message, ...
%!                                    c.message);
%!     end
%!   end
%! end
%! assert (isempty (failures), strjoin (failures, "\n"));

%!test
%! % Every file is replayed; only cases with complex integer operands, which
%! % no Octave value holds, are left out.
%! usable = cases(cellfun (@isempty, {cases.unusable}));
%! assert (unique (regexprep ({usable.where}, ':.*', '')), sort (files));
%! left = cases(~cellfun (@isempty, {cases.unusable}));
%! assert (unique ({left.unusable}), {'complex integers'});
