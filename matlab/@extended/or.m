function l = or(varargin)
%OR  A | B (and OR(A, B, C, ...)): each extended operand tested as
%   LOGICAL tests it (a NaN raises), plain operands as for doubles.
operands = truthOperands(varargin);
l = or(operands{:});
