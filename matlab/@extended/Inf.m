function y = Inf(varargin)
%INF  INF(..., 'like', X) for an extended X: positive infinity,
%   in the dimensions given as for ZEROS (complex with +0 imaginary parts
%   when X is complex).
[dims, prototype] = likeArguments('Inf', varargin);
y = filled('0000000000000080FF7F', dims, prototype);
