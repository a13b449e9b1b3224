function c = ldivide(a, b)
%LDIVIDE  A .\ B, that is B ./ A, element by element (see RDIVIDE).
c = elementwise('ldivide', a, b);
