% Digits as text: sprintf and fprintf, num2str, char, cellstr and mat2str with
% extended values. Exact texts come from Python's decimal module on the exact
% binary value; texts for values a double holds exactly are checked against
% Octave's sprintf of that double (glibc prints doubles exactly rounded).

%!test
%! % value (raw bits), template, text
%! cases = {
%!   'CDCCCCCCCCCCCCCCFB3F', '%.30e', '1.000000000000000000013552527156e-01'  % 0.1 to 64 bits
%!   'CDCCCCCCCCCCCCCCFB3F', '%.70f', '0.1000000000000000000013552527156068805425093160010874271392822265625000'
%!   'CDCCCCCCCCCCCCCCFB3F', '%.19f', '0.1000000000000000000'
%!   'CDCCCCCCCCCCCCCCFB3F', '%g', '0.1'
%!   'ABAAAAAAAAAAAAAAFD3F', '%.25f', '0.3333333333333333333423684'           % 1/3
%!   '01000000000000000000', '%.30e', '3.645199531882474602528405933619e-4951' % smallest denormal
%!   'FFFFFFFFFFFFFFFFFE7F', '%.25e', '1.1897314953572317650212639e+4932'     % largest finite
%!   'FFFFFFFFFFFFFFFF3E40', '%d', '18446744073709551615'                      % 2^64 - 1, exact
%!   'FFFFFFFFFFFFFFFF3EC0', '%+25i', '    -18446744073709551615'
%!   '0100000000000080FF3F', '%.20d', '1.0000000000000000001'                  % not whole: %g
%!   '00000000000000C0FFFF', '%5.1f', '  NaN'
%!   '00000000000000C0FF7F', '%+d', '+NaN'
%!   '0000000000000080FFFF', '%-6e|', '-Inf  |'
%!   '0000000000000000FF3F', '%e', 'NaN'                                       % unnormal
%!   'CDCCCCCCCCCCCCCCFB3F', '%s|', '0.1|'                                     % the display's digits
%!   'CDCCCCCCCCCCCCCCFB3F', '%8s|', '     0.1|'
%!   '0000000000F823F41240', '%#g', '1.00000e+06'                               % 999999.5: a carry, zeros kept
%!   '00000000000000C0FF7F', '[%s]', '[-NaN]'
%!   '0100000000000080FF7F', '%s', '#0100000000000080FF7F'
%! };
%! for k = 1:rows(cases)
%!   x = extended(['#' cases{k, 1}]);
%!   assert(sprintf(cases{k, 2}, x), cases{k, 3}, [cases{k, 1} ' ' cases{k, 2}]);
%! end

%!test
%! % values a double holds exactly print as sprintf prints the double (not
%! % %#g: glibc drops its zeros where rounding carries into the next power of
%! % ten, 999999.5 giving 1.e+06)
%! rand('seed', 21);
%! values = [0.1, -2.5, 0.125, 0.375, 1/3, 2^-1074, 1e300, -1e-300, 999999.5, 123456789, ...
%!           2^53, -0, 0, 7, 1e21, 0.5, 1.5, 2.5, 1e-5, 1e-4, ...
%!           (rand(1, 20) - 0.5) .* 10 .^ round(40 * (rand(1, 20) - 0.5))];
%! templates = {'%e', '%.0e', '%.17e', '%#.0e', '%E', '%12.3e', '%-+14.2e|', '%f', '%.0f', ...
%!              '%.30f', '% 010.2f', '%#.0f', '%g', '%.0g', '%.17g', '%G', '%+08.3g', ...
%!              '%d', '%i', '%u', '%5.2d', '%+05d', '%-8.3i|', '% d'};
%! for t = 1:numel(templates)
%!   for v = values
%!     assert(sprintf(templates{t}, extended(v)), sprintf(templates{t}, v), ...
%!            sprintf('%s of %.17g', templates{t}, v));
%!   end
%! end

%!test
%! % literal text, escapes, the template reused and arguments consumed as for
%! % doubles: each case with the extended argument and with the double
%! cases = {
%!   {'%d %d\n', [1 2 3]}
%!   {'A%dB%dC', [1; 2; 3]}
%!   {'%5.1f|%-+6d|', [1.5 2 3.25 4]}
%!   {'%*d|', [5 3 2 1]}
%!   {'%-*.*f|', [8 2 0.25]}
%!   {'%x|%c|%o|%X', [255 65 8 171]}
%!   {'a\tb%d%%\n', 1}
%!   {"a\\t%d", 1}
%!   {'%d%5%|', 1}
%!   {'x', [1 2]}
%!   {'x%d', [1 2]}
%!   {'%d|', []}
%! };
%! for k = 1:numel(cases)
%!   template = cases{k}{1};
%!   v = cases{k}{2};
%!   assert(sprintf(template, extended(v)), sprintf(template, v), template);
%!   if numel(v) > 1
%!     % a double among the arguments: the element by element path
%!     assert(sprintf(template, extended(v(1)), v(2:end)), sprintf(template, v), template);
%!   end
%! end
%! % other arguments among extended ones print as sprintf prints them
%! assert(sprintf('%s-%d|', 'ab', extended(5), 'c', extended(-0.5)), 'ab-5|c--0.5|');
%! assert(sprintf('%d|', extended([1 2]), [], int8(3), extended(4)), '1|2||3|4|');
%! assert(sprintf('%s|%d|', [72 105], extended(1)), 'Hi|1|');
%! assert(sprintf('%g,', extended([1 3], [-2 4])), sprintf('%g,', [1-2i, 3+4i]));
%! assert(sprintf('%.2f|', extended({'0.125'; '0.375'; '-0.625'})), '0.12|0.38|-0.62|');

%!test
%! % fprintf writes the same text and counts its bytes
%! assert(evalc('fprintf(''%.3f|%d\n'', extended(2.5), extended(7))'), "2.500|7\n");
%! assert(evalc('fprintf(1, ''%s\n'', extended(''0.1''))'), "0.1\n");
%! [text, n] = evalc('fprintf(''%5.1e'', extended(1))');
%! assert(text, '1.0e+00');
%! assert(n, 7);

%!test
%! % num2str, char and cellstr: the display's digits
%! assert(num2str(extended('0.1')), '0.1');
%! assert(num2str(extended([1 -2.5; 30 0.625])), num2str([1 -2.5; 30 0.625]));
%! assert(num2str(extended(1, -2)), '1-2i');
%! assert(num2str(extended('#CDCCCCCCCCCCCCCCFB3F'), 25), '0.1000000000000000000013553');
%! assert(num2str(extended([1 2; 3 4]), '%d,'), ['1,2,'; '3,4,']);
%! assert(char(extended({'0.1'; '1e-300'; '-NaN'})), ['0.1   '; '1e-300'; '-NaN  ']);
%! assert(cellstr(extended({'1', '2'; '-0', 'Inf'})), {'1', '2'; '-0', 'Inf'});
%! assert(cellstr(extended(1, -2)), {'1-2i'});
%! assert(char(extended(zeros(0, 1))), '');
%! % the texts read back to the same bits
%! x = extended({'0.1'; '-0'; 'NaN'; '-NaN'; '#0100000000000080FF7F'; '#0000000000000000FF3F'; ...
%!               '0x1p-16445'; '1.7976931348623157e308'});
%! assert(storageHex(extended(cellstr(x))), storageHex(x));
%! assert(storageHex(extended(char(x))), storageHex(x));

%!test
%! % num2str lays values out as it lays out the same doubles, where the
%! % display's digits are those of the double's %g: one width for every
%! % column, whole values as integers, precision and format arguments,
%! % complex values, NaN (sign set: the display's NaN) and Inf
%! cases = {
%!   {[1 -2.5; 30 0.625]}
%!   {[1 2; -30 4]}
%!   {[0.5; 100.25; -7]}
%!   {[1e10 0.5]}
%!   {[2^40+0.5 1]}
%!   {[1 -NaN 3]}
%!   {[0.5 -NaN -Inf]}
%!   {[Inf -NaN -Inf]}
%!   {[0 0 0]}
%!   {-0}
%!   {[1+2i 3-4i]}
%!   {[1.5+2i; 3-4.25i]}
%!   {[complex(Inf, 0), complex(0, -Inf)]}
%!   {complex(1, -NaN)}
%!   {cat(3, [1 2; 3 4], -[1 2; 3 4])}
%!   {[1 2; 3 4], 3}
%!   {[1.5 -2; 3 4.25], 2}
%!   {[0.5 0.25], 0}
%!   {[1.5+2i 3-4i], 4}
%!   {[1 2; 3 4], '%d,'}
%!   {[1 2 3], '%d '}
%!   {[1.5 2; 3 4], '%6.2f'}
%!   {magic(3), '%3d %3d %3d\n'}
%!   {[1; 2], '%d\n'}
%!   {[1.5+2i 3-4i], '%5.1f'}
%! };
%! for k = 1:numel(cases)
%!   d = cases{k}{1};
%!   args = cases{k}(2:end);
%!   assert(num2str(extended(d), args{:}), num2str(d, args{:}), sprintf('case %d', k));
%! end
%! % pages side by side, however many
%! d = cat(3, [1 2; 3 4], [5 -6; 7 8], [9.5 10; 11 12]);
%! assert(num2str(extended(d)), num2str(reshape(d, 2, [])));
%! assert(num2str(extended(zeros(0, 3))), '');
%! % the digits a double lacks widen every column as %g of as many digits is
%! % (1 + 2^-63 shows 20, so columns of 27), and whole values up to 10^19
%! % stay integers two wider than the largest
%! assert(num2str(extended({'#0100000000000080FF3F', '0.5'})), ...
%!        ['1.0000000000000000001', blanks(24), '0.5']);
%! assert(num2str(extended({'9223372036854775809'; '-1'})), ...
%!        ['9223372036854775809'; blanks(17), '-1']);
%! assert(num2str(extended({'0.1', '1e-4000'; '-12345.125', '1'})), ...
%!        [blanks(7), '0.1', blanks(9), '1e-4000'; '-12345.125', blanks(15), '1']);

%!error <PRECISION must be a scalar integer .= 0> num2str(extended(1), -1)
%!error <PRECISION must be a scalar integer .= 0> num2str(extended(1), 1.5)
%!error <PRECISION must be a scalar integer .= 0> num2str(extended(1), [1 2])

%!test
%! % mat2str's text evaluates to the same bits, shape and complexity
%! specials = {'0.1', '-0', 'NaN', '-NaN', '#0100000000000080FF7F', '#01000000000000C0FF7F', ...
%!             '#0000000000000000FF3F', '#00000000000000800000', '-Inf', '1e-4950'};
%! arrays = {extended(specials), extended(specials.'), extended(reshape(specials, 2, 5)), ...
%!           extended('1'), extended(zeros(0, 3)), extended(specials, fliplr(specials)), ...
%!           extended(1, -0)};
%! for k = 1:numel(arrays)
%!   x = arrays{k};
%!   y = eval(mat2str(x));
%!   assert(size(y), size(x));
%!   assert(isreal(y), isreal(x));
%!   assert(storageHex(real(y)), storageHex(real(x)));
%!   assert(storageHex(imag(y)), storageHex(imag(x)));
%! end
%! assert(mat2str(extended({'1', '0.1'; '2', '-0'})), 'extended({''1'' ''0.1''; ''2'' ''-0''})');
%! assert(mat2str(extended('#CDCCCCCCCCCCCCCCFB3F'), 3), 'extended(''0.1'')');
%! assert(mat2str(extended([0.5 2]), 'class'), 'extended({''0.5'' ''2''})');

%!error <format TEMPLATE must be a string> sprintf(extended(1))
%!error <sprintf: invalid format specified> sprintf('%k', extended(1))
%!error <fprintf: invalid format specified> fprintf('abc%', extended(1))
%!error <X must be two dimensional> mat2str(extended(zeros(1, 1, 2)))
%!error <'rows' is neither a precision nor 'class'> mat2str(extended(1), 'rows')
