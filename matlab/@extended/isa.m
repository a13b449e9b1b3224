function tf = isa(x, name)
%ISA  ISA(X, NAME) for an extended X: true for 'extended', 'numeric' and
%   'float', as for the built-in floating classes.
%
%   Library functions that check a class by its name still refuse extended
%   values, for example VALIDATEATTRIBUTES(X, {'double', 'single'}, ...),
%   and so do those that call built-in code on the storage: FFT, CONV,
%   FILTER, INTERP1, the linear solvers (INV, DET, EIG, MRDIVIDE and MLDIVIDE
%   of two matrices), the trigonometric and exponential functions, and
%   COLON ranges of extended ends.
tf = any(strcmp(name, {'extended', 'numeric', 'float'}));
