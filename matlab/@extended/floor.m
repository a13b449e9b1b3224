function y = floor(x)
%FLOOR  Each value rounded to an integer toward -Inf, exactly
%   (every result is held exactly; nothing else is rounded). Complex values:
%   each part on its own. A zero result keeps the sign of x; a NaN stays a
%   NaN (quieted), an infinity stays itself.
y = unary('floor', x);
