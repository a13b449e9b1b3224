function [dims, omitnan, options] = reductionArguments(op, sz, args, words)
%REDUCTIONARGUMENTS  The dimensions OP folds and its NaN flag, from the
%   arguments after the operand (of size SZ): DIM, VECDIM or 'all' first, then
%   'omitnan' or 'includenan' and the output types 'default', 'native' and
%   'extended' (the result is extended whichever is named). WORDS lists
%   further options OP takes; those given come back in OPTIONS, lower case.
%   Without DIM: the first dimension whose size is not 1 (the 0-by-0 array
%   folds whole, as SUM([]) is 0).
if nargin < 4
  words = {};
end
dims = [];
omitnan = false;
options = {};
for k = 1:numel(args)
  a = args{k};
  if k == 1 && ~ischar(a)
    dims = dimensionList(op, a);
    continue
  end
  if ~ischar(a) || size(a, 1) > 1
    error(['extended:' op], 'extended: %s: option %d must be text', op, k);
  end
  switch lower(a)
    case 'all'
      if k ~= 1
        error(['extended:' op], 'extended: %s: ''all'' comes right after the operand', op);
      end
      dims = 1:numel(sz);
    case 'omitnan'
      omitnan = true;
    case 'includenan'
      omitnan = false;
    case {'default', 'native', 'extended'}
    case 'double'
      error(['extended:' op], ...
            'extended: %s: the result is extended; convert it with double() afterwards', op);
    otherwise
      if any(strcmpi(a, words))
        options{end + 1} = lower(a);
      else
        error(['extended:' op], 'extended: %s: unknown option ''%s''', op, a);
      end
  end
end
if isempty(dims)
  if isequal(sz, [0 0])
    dims = [1 2];
  else
    dims = find(sz ~= 1, 1);
    if isempty(dims)
      dims = 1;
    end
  end
end

function dims = dimensionList(op, a)
if ~(isnumeric(a) || islogical(a)) || isa(a, 'extended') || ~isreal(a) || isempty(a)
  error(['extended:' op], 'extended: %s: DIM must be positive integers', op);
end
dims = double(a(:)');
if any(dims < 1 | dims ~= fix(dims) | ~isfinite(dims))
  error(['extended:' op], 'extended: %s: DIM must be positive integers', op);
end
if numel(unique(dims)) ~= numel(dims)
  error(['extended:' op], 'extended: %s: VECDIM must not repeat a dimension', op);
end
