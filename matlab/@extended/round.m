function y = round(x)
%ROUND  Each value rounded to an integer to the nearest, a half away from zero, exactly
%   (every result is held exactly; nothing else is rounded). Complex values:
%   each part on its own. A zero result keeps the sign of x; a NaN stays a
%   NaN (quieted), an infinity stays itself.
y = unary('round', x);
