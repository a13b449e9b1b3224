function y = eye(varargin)
%EYE  EYE(..., 'like', X) for an extended X: the extended array that
%   EYE gives for those dimensions, complex with +0 imaginary parts when X
%   is complex.
y = likeArray('eye', varargin);
