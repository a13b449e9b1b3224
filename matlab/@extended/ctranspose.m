function y = ctranspose(x)
%CTRANSPOSE  X' : the transpose of the complex conjugate.
y = transpose(conj(x));
