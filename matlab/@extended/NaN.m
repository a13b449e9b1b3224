function y = NaN(varargin)
%NAN  NAN(..., 'like', X) for an extended X: the quiet NaN that EXTENDED(NaN) holds,
%   in the dimensions given as for ZEROS (complex with +0 imaginary parts
%   when X is complex).
[dims, prototype] = likeArguments('NaN', varargin);
y = filled('00000000000000C0FF7F', dims, prototype);
