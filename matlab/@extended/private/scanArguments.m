function [dim, reverse, omitnan] = scanArguments(op, sz, args)
%SCANARGUMENTS  DIM, the direction and the NaN flag of a cumulative OP:
%   DIM first (default: the first dimension whose size is not 1), then
%   'forward' or 'reverse' and 'includenan' or 'omitnan'.
if any(strcmpi(args(cellfun(@ischar, args)), 'all'))
  error(['extended:' op], 'extended: %s: ''all'' is not an option of %s', op, op);
end
[dim, omitnan, options] = reductionArguments(op, sz, args, {'forward', 'reverse'});
if ~isempty(args) && ~ischar(args{1})
  if numel(dim) ~= 1
    error(['extended:' op], 'extended: %s: DIM must be one positive integer', op);
  end
elseif isequal(sz, [0 0])
  dim = 1;
end
reverse = ~isempty(options) && strcmp(options{end}, 'reverse');
