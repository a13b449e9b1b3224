function varargout = subsref(x, s)
%SUBSREF  X(I, J, ...): the values at the subscripts, as indexing a double
%   array of the same shape selects them (END, ':', logical masks, linear
%   indices); the result keeps the complexity of X. X.NAME and X{...} are
%   errors naming the class.
switch s(1).type
  case '()'
    field = x.extended;
    if isreal(field)
      % The storage is [10, dims]: indexing it after a leading ':' picks
      % whole values and costs nothing per value left out. The values come
      % shaped right for two or more subscripts, and for one that picks one
      % value: the common cases, kept to few calls. Anything else (a complex
      % X's cell, one subscript picking several values, a chain such as
      % X(2)(1), which s.subs{:} refuses) and any failure go the long way,
      % which shapes them and gives the class's message.
      try
        picked = field(:, s.subs{:});
        if numel(picked) == 10 || numel(s.subs) > 1
          x.extended = picked;
          varargout{1} = x;
          return
        end
      catch
      end
    end
    y = pickValues(x, s(1).subs);
    if numel(s) > 1
      y = subsref(y, s(2:end));
    end
    varargout{1} = y;
  otherwise
    error('extended: X%s: only X(...) indexing is defined for extended arrays (X is %s)', ...
          refText(s), dimsText(size(x)));
end
