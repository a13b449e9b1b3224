function tf = isfloat(x)
%ISFLOAT  True: extended values are floating point.
tf = true;
