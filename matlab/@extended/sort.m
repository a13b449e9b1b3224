function [y, i] = sort(x, varargin)
%SORT  Sort a real extended array: SORT(X), SORT(X, DIM), SORT(..., MODE)
%   with MODE 'ascend' (the default) or 'descend'; [Y, I] = SORT(...) also
%   gives the indices, Y = X(I) along DIM. Values compare exactly, -0 equal
%   to +0; the sort is stable (equal values keep their order, in both
%   modes), and NaNs, with the unsupported encodings, come last ascending and
%   first descending, as for doubles. DIM defaults to the first dimension
%   that is not 1. Complex arrays are refused: they have no order here (sort
%   abs(x) or real(x)).
dim = 0;
descend = 0;
for k = 1:numel(varargin)
  v = varargin{k};
  if ischar(v) && strcmpi(v, 'ascend')
    descend = 0;
  elseif ischar(v) && strcmpi(v, 'descend')
    descend = 1;
  elseif isnumeric(v) && k == 1
    dim = double(v);
    if dim == 0
      dim = -1;
    end
  else
    error('extended: sort: takes DIM and ''ascend'' or ''descend''');
  end
end
if nargout > 1
  [y, i] = ordering('sort', x, dim, descend);
else
  y = ordering('sort', x, dim, descend);
end
