function check_result (result, real, imaginary)
  % check_result (RESULT, REAL [, IMAGINARY]): RESULT is an extended object
  % whose storage is REAL, or {REAL, IMAGINARY} for a complex one.
  assert (class (result), 'extended');
  if nargin < 3
    assert (storage_of (result), real);
  else
    assert (storage_of (result), {real, imaginary});
  end
end
