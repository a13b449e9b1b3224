function l = not(x)
%NOT  ~X: true where a value is zero; a NaN raises as LOGICAL does.
l = ~logical(x);
