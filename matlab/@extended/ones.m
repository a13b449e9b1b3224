function y = ones(varargin)
%ONES  ONES(..., 'like', X) for an extended X: the extended array that
%   ONES gives for those dimensions, complex with +0 imaginary parts when X
%   is complex.
y = likeArray('ones', varargin);
