function y = concatenate(dim, operands, operation)
%CONCATENATE  The operands (extended, or any other numeric class, logical or
%   char widened exactly) joined along DIM as CAT(DIM, ...) joins double
%   arrays: 0-by-0 operands are left out, the others must agree in every other
%   dimension, and the result is complex when any operand is. OPERATION names
%   the caller in messages; HORZCAT and VERTCAT (and so [A, B] and [A; B])
%   leave out a 1-by-0 or 0-by-1 operand that does not fit too, as they do
%   for doubles.
if ~strcmp(operation, 'cat')
  operands = operands(bracketOperands(dim, operands));
end
y = joinValues(dim, operation, operands{:});

function kept = bracketOperands(dim, operands)
% Taken in turn, as the brackets join doubles: an operand that does not fit
% the dimensions joined so far is left out if it is 1-by-0 or 0-by-1 (and
% those joined so far too if they are as well), or takes their place if
% those so far are. What is left out holds no value.
kept = true(size(operands));
joined = [];
for k = 1:numel(operands)
  d = size(operands{k});
  if isequal(d, [0 0])
    continue
  end
  if isempty(joined)
    joined = d;
  elseif fits(joined, d, dim)
    joined = [joined, ones(1, dim - numel(joined))];
    joined(dim) = joined(dim) + extentOf(d, dim);
  elseif numel(joined) == 2 && numel(d) == 2 && sum(d) == 1
    kept(k) = false;
    if sum(joined) == 1
      kept(1:k - 1) = false;
      joined = [];
    end
  elseif numel(joined) == 2 && numel(d) == 2 && sum(joined) == 1
    kept(1:k - 1) = false;
    joined = d;
  end
end

function tf = fits(a, b, dim)
% A and B agree in every dimension but DIM.
n = max([numel(a), numel(b), dim]);
a = [a, ones(1, n - numel(a))];
b = [b, ones(1, n - numel(b))];
a(dim) = 0;
b(dim) = 0;
tf = isequal(a, b);

function n = extentOf(d, dim)
n = 1;
if dim <= numel(d)
  n = d(dim);
end
