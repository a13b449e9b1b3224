function varargout = arrayfun(f, varargin)
%ARRAYFUN  F applied to each element of the arrays, as ARRAYFUN does for
%   doubles: each element of an extended array is passed as a 1-by-1 extended
%   array. With 'UniformOutput' true (the default) every call must give
%   scalars; extended scalars are gathered into an extended array, other
%   scalars, of one class, into an array of that class, each of the shape of
%   the arguments. 'UniformOutput', false gives cell arrays; 'ErrorHandler'
%   is passed on. (FOR V = X cannot step through an extended array: see
%   EXTENDED.)
[arrays, uniform, options] = arrayfunArguments(varargin);
cells = cell(size(arrays));
for k = 1:numel(arrays)
  if isa(arrays{k}, 'extended')
    cells{k} = elementCells(arrays{k});
  else
    cells{k} = num2cell(arrays{k});
  end
  if ~isequal(size(cells{k}), size(cells{1}))
    error('extended: arrayfun: all the arrays must have the same size (%s vs %s)', ...
          dimsText(size(cells{1})), dimsText(size(cells{k})));
  end
end
if nargout == 0
  % As a statement, so that F is called for no output (ARRAYFUN(@DISP, X)
  % prints); what it gives, if anything, is ANS.
  cellfun(f, cells{:}, 'UniformOutput', false, options{:});
  if ~exist('ans', 'var')
    return
  end
  outputs = {ans};
else
  outputs = cell(1, nargout);
  [outputs{:}] = cellfun(f, cells{:}, 'UniformOutput', false, options{:});
end
if uniform
  for k = 1:numel(outputs)
    outputs{k} = gathered(outputs{k});
  end
end
varargout = outputs;

function [arrays, uniform, options] = arrayfunArguments(arguments)
% The arrays, and the trailing NAME, VALUE options.
uniform = true;
options = {};
while numel(arguments) >= 3 && ischar(arguments{end - 1}) && ...
      any(strcmpi(arguments{end - 1}, {'UniformOutput', 'ErrorHandler'}))
  if strcmpi(arguments{end - 1}, 'UniformOutput')
    uniform = logical(arguments{end});
  else
    options = [options, arguments(end - 1:end)];
  end
  arguments(end - 1:end) = [];
end
arrays = arguments;

function c = elementCells(x)
% The elements of X, each a 1-by-1 extended array, in a cell array of its size.
[re, im, dims] = rawValues(x);
c = cell(dims);
for k = 1:numel(c)
  if isa(im, 'int8')
    c{k} = withStorage(x, re(:, k), im(:, k), [1 1]);
  else
    c{k} = withStorage(x, re(:, k), [], [1 1]);
  end
end

function y = gathered(c)
% The scalars of the cell array C as one array of its shape.
if isempty(c)
  y = zeros(size(c));
  return
end
for k = 1:numel(c)
  if numel(c{k}) ~= 1 || iscell(c{k}) || isstruct(c{k})
    error(['extended: arrayfun: call %d gave a %s %s, not a scalar; ', ...
           'use ''UniformOutput'', false'], k, dimsText(size(c{k})), class(c{k}));
  end
  if ~strcmp(class(c{k}), class(c{1}))
    error(['extended: arrayfun: call %d gave a %s, call 1 a %s; ', ...
           'use ''UniformOutput'', false'], k, class(c{k}), class(c{1}));
  end
end
if isa(c{1}, 'extended')
  y = reshape(vertcat(c{:}), size(c));
else
  y = reshape([c{:}], size(c));
end
