function c = cumsum(x, varargin)
%CUMSUM  Running sums of an extended array along a dimension: every partial
%   SUM, in index order, each step one x87 addition rounded once.
%   CUMSUM(X) runs along the first dimension whose size is not 1,
%   CUMSUM(X, DIM) along DIM; 'reverse' runs from the last value back,
%   'forward' is the default. 'omitnan' leaves out values with a NaN part:
%   their place repeats the partial sum before them (0 before any value).
%
%   See also SUM, CUMPROD.
[dim, reverse, omitnan] = scanArguments('cumsum', size(x), varargin);
c = reduction('cumsum', x, dim, reverse, omitnan);
