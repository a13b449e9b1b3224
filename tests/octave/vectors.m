% The bit-exact vector files (every one vector_export finds) replayed in Octave: the
% operands and expected values are the runner's, exported by vector_export;
% every call goes through the .oct command and its result is compared with the
% expected value in class, storage dimensions, complexity and every byte, or
% its error message exactly.

%!shared cases, files
%! [status, text] = system ([getenv('XV_VECTOR_EXPORT'), ' --list']);
%! assert (status == 0, '%s', text);
%! files = strsplit (strtrim (text), "\n");
%! [status, text] = system (getenv ('XV_VECTOR_EXPORT'));
%! assert (status == 0, '%s', text);
%! cases = read_vector_cases (text);

%!test
%! failures = replay_vector_cases (cases, files);
%! assert (isempty (failures), strjoin (failures, "\n"));

%!test
%! % Only cases with complex integer operands, which no Octave value holds,
%! % are left out.
%! left = cases(~cellfun (@isempty, {cases.unusable}));
%! assert (unique ({left.unusable}), {'complex integers'});
