function p = prod(x, varargin)
%PROD  Product of the elements of an extended array, in index order: the
%   first value itself, then one x87 multiplication rounded once per value;
%   a complex product steps as TIMES does, real part (pr*xr) - (pi*xi),
%   imaginary part (pi*xr) + (pr*xi). Dimensions and options as SUM takes
%   them ('omitnan' with no value left gives 1).
%
%   See also SUM, CUMPROD.
[dims, omitnan] = reductionArguments('prod', size(x), varargin);
p = reduction('prod', x, dims, omitnan);
