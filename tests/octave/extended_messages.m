% The class's own messages name the class, the operation and the sizes or
% types; where Octave 7.3 puts its own text in place of the class's, the
% test asserts Octave's text (the class help says which).

%!shared a
%! a = extended([1; 2; 3]);

%!error <extended: X\.x: only X\(...\) indexing is defined for extended arrays \(X is 3x1\)> a.x
%!error <extended: X\{1\}: only X\(...\) indexing is defined for extended arrays \(X is 3x1\)> a{1}
%!error <extended: X\(7\): out of bound 3 \(X is 3x1\)> a(7)
%!error <extended: X\(2, 2\): out of bound 1 \(X is 3x1\)> a(2, 2)
%!error <extended: X\(1\.5\): subscripts must be either integers> a(1.5)
%!error <extended: X\(0\): subscripts must be either integers 1 to \(2\^63\)-1 or logicals \(X is 3x1\)> a(0)
%!error <extended: X\(1x2 double\) = Y: =: nonconformant arguments \(op1 is 2x1, op2 is 1x3\) \(X is 3x1, Y is 1x3\)> x = extended([1; 2; 3]); x([1 2]) = [1 2 3];
%!error <extended: X\(0\) = Y: subscripts must be either integers 1 to \(2\^63\)-1 or logicals \(X is 3x1, Y is 1x1\)> x = extended([1; 2; 3]); x(0) = 1;
%!error <extended: X\(1\)\.f = Y: only X\(...\) = Y assignment is defined for extended arrays \(X is 3x1\)> x = extended([1; 2; 3]); x(1).f = 1;
%!error <extended: horzcat: dimensions mismatch \(3x1 vs 2x1\)> horzcat(a, ones(2, 1))
%!error <extended: vertcat: dimensions mismatch \(3x1 vs 1x2\)> vertcat(a, ones(1, 2))
%!error <extended: cat: dimensions mismatch \(3x1 vs 2x1\)> cat(3, a, ones(2, 1))
%!error <extended: vertcat: cannot use a cell operand> vertcat(a, {1})
%!error <extended: cat: DIM must be a positive integer \(got a 1x1 double\)> cat(0, a, a)
%!error <extended: cat: DIM must be a positive integer \(got a 1x2 double\)> cat([1 2], a, a)
%!error <extended: extended\(RE, IM\) takes real parts \(RE is real 1x1 double, IM is complex 1x1 double\)> extended(1, 2i)
%!error <extended: extended\(RE, IM\) takes parts of the same size, or a scalar \(RE is 1x2, IM is 1x3\)> extended([1 2], [1 2 3])
%!error <extended: element 2 of the cell array is not a char row \(a 2x2 char\)> extended({'1'; ['ab'; 'cd']})
%!error <extended: cannot make an extended array from a struct \(1x1\)> extended(struct('a', 1))
%!error <extended: '--1' is not a number \(one sign at most\)> extended('--1')
%!error <extended: '-\+-1' is not a number \(one sign at most\)> extended('-+-1')
%!error <extended: '\+ -1' is not a number \(one sign at most\)> extended({'1', '+ -1'})

% Octave's own texts: an assignment to a field fails before the class's
% subsasgn runs, and a failure inside [...] is reported without the method's
% message.
%!error <invalid dot name structure assignment> x = extended([1; 2; 3]); x.x = 1;
%!error <extended/horzcat method failed> [a, ones(2, 1)]
%!error <extended/vertcat method failed> [a; ones(1, 2)]
