function display(x)
%DISPLAY  Shows an extended array under its name, as DISP lays it out.
name = inputname(1);
if isempty(name)
  name = 'ans';
end
fprintf('%s', showText(x, name));
