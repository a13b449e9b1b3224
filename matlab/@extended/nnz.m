function n = nnz(x)
%NNZ  The number of values that are not zero; a NaN counts as not zero.
n = nnz(truthOf(x));
