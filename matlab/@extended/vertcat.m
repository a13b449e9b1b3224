function y = vertcat(varargin)
%VERTCAT  [A; B; ...]: extended arrays, and plain ones widened exactly (char
%   as its codes), joined one above the other as double arrays are. Octave
%   reports an error of this method inside [A; B] as 'extended/vertcat method
%   failed'; called as VERTCAT(A, B) it gives the class's message.
y = concatenate(1, varargin, 'vertcat');
