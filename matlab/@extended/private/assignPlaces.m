function x = assignPlaces(x, subs, y)
%ASSIGNPLACES  X(SUBS{:}) = Y for any subscripts and operands: which value goes
%   where is worked out on an array of positions, as for a double array, so
%   growing, deleting (Y the double []) and a scalar Y filling every place
%   follow Octave's rules and messages; then the values are gathered once.
[re, im, dims] = rawValues(x);
places = reshape(1:prod(dims), dims);
deleting = isa(y, 'double') && isequal(size(y), [0 0]);
try
  if deleting
    places(subs{:}) = [];
    y = extended();
  else
    if ischar(y)
      y = double(y);  % its codes, as joining and the arithmetic take text
    end
    y = extended(y);
    places(subs{:}) = -reshape(1:numel(y), size(y));
  end
catch err
  what = 'X(%s) = Y';
  if deleting
    what = 'X(%s) = []';
  end
  error(['extended: ', what, ': %s (X is %s, Y is %s)'], subsText(subs), indexMessage(err), ...
        dimsText(dims), dimsText(size(y)));
end
shape = size(places);
[yRe, yIm] = rawValues(y);
complexResult = isa(im, 'int8') || isa(yIm, 'int8');
places = places(:).';
fromX = places > 0;
fromY = places < 0;
if isequal(shape, dims) && all(fromX | fromY)
  % Every place kept or overwritten: X's own storage, changed in place.
  newRe = re;
  newRe(:, fromY) = yRe(:, -places(fromY));
else
  % Grown or shrunk: one new storage, +0 where nothing goes.
  newRe = int8(zeros(10, numel(places)));
  newRe(:, fromX) = re(:, places(fromX));
  newRe(:, fromY) = yRe(:, -places(fromY));
end
newIm = [];
if complexResult
  im = imagOrZero(re, im);
  yIm = imagOrZero(yRe, yIm);
  newIm = int8(zeros(10, numel(places)));
  newIm(:, fromX) = im(:, places(fromX));
  newIm(:, fromY) = yIm(:, -places(fromY));
end
x = withStorage(x, newRe, newIm, shape);
