function d = firstNonSingleton(sz)
%FIRSTNONSINGLETON  The first dimension whose size is not 1 (1 if none).
d = find(sz ~= 1, 1);
if isempty(d)
  d = 1;
end
