function varargout = subsref(x, s)
%SUBSREF  X(I, J, ...): the values at the subscripts, as indexing a double
%   array of the same shape selects them (END, ':', logical masks, linear
%   indices); the result keeps the complexity of X. X.NAME and X{...} are
%   errors naming the class.
switch s(1).type
  case '()'
    field = x.extended;
    if numel(s) == 1 && ~iscell(field)
      % The storage is [10, dims]: indexing it after a leading ':' picks
      % whole values and costs nothing per value left out. Two or more
      % subscripts, or one scalar number, shape the result as they shape the
      % storage: the common case, kept to few calls. Anything else, and any
      % failure, goes the long way, which gives the class's message.
      subs = s.subs;
      try
        if numel(subs) > 1 || (numel(subs{1}) == 1 && ~islogical(subs{1}))
          x.extended = field(:, subs{:});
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
