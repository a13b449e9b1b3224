function y = zeros(varargin)
%ZEROS  ZEROS(..., 'like', X) for an extended X: the extended array that
%   ZEROS gives for those dimensions, complex with +0 imaginary parts when X
%   is complex.
y = likeArray('zeros', varargin);
