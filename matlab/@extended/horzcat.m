function y = horzcat(varargin)
%HORZCAT  [A, B, ...]: extended arrays, and plain ones widened exactly,
%   joined side by side as double arrays are.
y = concatenate(2, varargin);
