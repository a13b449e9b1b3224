function y = realmin(varargin)
%REALMIN  REALMIN(..., 'like', X) for an extended X: the smallest normal value, 2^-16382,
%   in the dimensions given as for ZEROS (complex with +0 imaginary parts
%   when X is complex).
[dims, prototype] = likeArguments('realmin', varargin);
y = filled('00000000000000800100', dims, prototype);
