function y = horzcat(varargin)
%HORZCAT  [A, B, ...]: extended arrays, and plain ones widened exactly (char
%   as its codes), joined side by side as double arrays are. Octave reports
%   an error of this method inside [A, B] as 'extended/horzcat method
%   failed'; called as HORZCAT(A, B) it gives the class's message.
y = concatenate(2, varargin, 'horzcat');
