function y = realmax(varargin)
%REALMAX  REALMAX(..., 'like', X) for an extended X: the largest finite value, (2 - 2^-63)*2^16383,
%   in the dimensions given as for ZEROS (complex with +0 imaginary parts
%   when X is complex).
[dims, prototype] = likeArguments('realmax', varargin);
y = filled('FFFFFFFFFFFFFFFFFE7F', dims, prototype);
