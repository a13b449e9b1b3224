function y = uplus(x)
%UPLUS  +X: X itself, every value as stored.
y = x;
