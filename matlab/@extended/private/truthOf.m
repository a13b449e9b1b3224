function [nonzero, unordered] = truthOf(x)
%TRUTHOF  Logical arrays of the size of X: which values are not zero (a NaN is
%   not), and which are NaN (or an encoding that arithmetic turns into one). A
%   complex value is nonzero, or NaN, when either part is.
[re, im, dims] = rawValues(x);
truth = truthValues(re);
if isa(im, 'int8')
  truth = truth | truthValues(im);
end
nonzero = reshape(truth(1, :), dims);
unordered = reshape(truth(2, :), dims);
