function t = dimsText(dims)
%DIMSTEXT  Dimensions as MATLAB writes them in messages: 3x1, 2x0x4.
t = sprintf('%dx', dims);
t = t(1:end - 1);
