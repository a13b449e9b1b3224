function x = subsasgn(x, s, y)
%SUBSASGN  X(I, J, ...) = Y: the values of Y (widened exactly when not
%   extended, char as its codes; a scalar fills every place) put at the
%   subscripts, growing X with +0 as a double array grows with zeros. X(I) =
%   [] deletes. The result is complex when X or Y is. X.NAME = V is refused by
%   Octave before this method runs, with Octave's own message ('invalid dot
%   name structure assignment ...').
if isa(y, 'double') && isscalar(y)
  % One double: straight into the storage [10, dims] after a leading
  % ':', which Octave copies at most once (when the caller's X still holds
  % it). Octave's rules for the storage are the array's for two or more
  % subscripts, and for one inside X; anything else (X not extended or
  % complex, a complex Y, one subscript past the end, several places) fails
  % or is refused here and goes the long way, which gives the class's
  % message.
  try
    field = x.extended;
    subs = s.subs;
    if strcmp(s.type, '()') && isreal(field) && (numel(subs) > 1 || subs{1} <= numel(field) / 10)
      % Held alone while it changes, so that an X nobody else holds is not copied.
      x.extended = [];
      field(:, subs{:}) = widenValues(y);
      x.extended = field;
      return
    end
  catch
    if isa(x, 'extended') && isempty(x.extended)
      x.extended = field;
    end
  end
end
if numel(s) ~= 1 || ~strcmp(s.type, '()')
  error('extended: X%s = Y: only X(...) = Y assignment is defined for extended arrays (X is %s)', ...
        refText(s), dimsText(size(x)));
end
if ~isa(x, 'extended')
  x = extended(x);
end
x = assignPlaces(x, s.subs, y);
