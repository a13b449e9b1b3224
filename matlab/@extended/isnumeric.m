function tf = isnumeric(x)
%ISNUMERIC  True: extended values are numbers.
tf = true;
