function l = and(varargin)
%AND  A & B (and AND(A, B, C, ...)): each extended operand tested as
%   LOGICAL tests it (a NaN raises), plain operands as for doubles.
operands = truthOperands(varargin);
l = and(operands{:});
