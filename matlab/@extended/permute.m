function y = permute(x, order)
%PERMUTE  The array with its dimensions rearranged as PERMUTE rearranges a
%   double array's: dimension k of Y is dimension ORDER(k) of X.
[re, im] = storageParts(x);
re = permute(re, [1, order(:).' + 1]);
if isa(im, 'int8')
  im = permute(im, [1, order(:).' + 1]);
end
y = withStorage(x, re, im, logicalDims(re));
