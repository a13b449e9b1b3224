function l = xor(varargin)
%XOR  XOR(A, B, ...): true where an odd number of operands is true, each
%   extended operand tested as LOGICAL tests it (a NaN raises), plain operands
%   as for doubles.
operands = truthOperands(varargin);
l = xor(operands{:});
