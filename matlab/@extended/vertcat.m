function y = vertcat(varargin)
%VERTCAT  [A; B; ...]: extended arrays, and plain ones widened exactly,
%   joined one above the other as double arrays are.
y = concatenate(1, varargin);
