function x = subsasgn(x, s, y)
%SUBSASGN  X(I, J, ...) = Y: the values of Y (widened exactly when not
%   extended, char as its codes; a scalar fills every place) put at the subscripts, growing X
%   with +0 as a double array grows with zeros. X(I) = [] deletes. The result
%   is complex when X or Y is. X.NAME = V is refused by Octave before this
%   method runs, with Octave's own message ('invalid dot name structure
%   assignment ...').
if numel(s) ~= 1 || ~strcmp(s.type, '()')
  error('extended: X%s = Y: only X(...) = Y assignment is defined for extended arrays (X is %s)', ...
        refText(s), dimsText(size(x)));
end
if ~isa(x, 'extended')
  x = extended(x);
end
subs = s.subs;
field = x.extended;
% One real number into places that are all there already, by numeric
% subscripts: straight into the storage, which Octave copies at most once
% (when the caller's X still holds it). Anything else goes the long way.
if isnumeric(y) && isscalar(y) && isreal(y) && ~iscell(field) && isreal(field) && ...
    all(cellfun('isclass', subs, 'double')) && ...
    (numel(subs) > 1 || (isscalar(subs{1}) && subs{1} <= numel(field) / 10))
  % Held alone while it changes, so that an X nobody else holds is not copied.
  x.extended = [];
  try
    field(:, subs{:}) = widenValues(y);
    x.extended = field;
    return
  catch
    x.extended = field;
  end
end
x = assignPlaces(x, subs, y);
