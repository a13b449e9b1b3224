function t = indexMessage(err)
%INDEXMESSAGE  Octave's message for a failed index into the storage, without
%   what names the storage (its variable, its leading dimension of ten bytes,
%   its dimensions), which the class's message gives in the array's terms.
t = err.message;
t = regexprep(t, '^[^:]*\([^)]*\): ', '');
t = regexprep(t, ' \(dimensions are [0-9x]+\)', '');
t = regexprep(t, '^index \([^)]*\): ', '');
