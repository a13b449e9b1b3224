function y = flintmax(varargin)
%FLINTMAX  FLINTMAX(..., 'like', X) for an extended X: 2^64, the largest integer all of whose predecessors are exact,
%   in the dimensions given as for ZEROS (complex with +0 imaginary parts
%   when X is complex).
[dims, prototype] = likeArguments('flintmax', varargin);
y = filled('00000000000000803F40', dims, prototype);
