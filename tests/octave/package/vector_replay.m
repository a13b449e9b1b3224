% The bit-exact vector files replayed through the installed package: their
% cases as the runner builds them were exported when the package was made
% (vector_cases.txt, and the files in vector_files.txt, beside this file), and
% every call goes through the installed command, its result compared in class,
% storage dimensions, complexity and every byte, or its message exactly.

%!shared cases, files
%! cases = read_vector_cases (fileread ('vector_cases.txt'));
%! files = strsplit (strtrim (fileread ('vector_files.txt')), "\n");

%!test
%! % Every file has usable cases; complex integer operands, which no Octave
%! % value holds, and objects other than extended ones are left out.
%! failures = replay_vector_cases (cases, files);
%! assert (isempty (failures), strjoin (failures, "\n"));
