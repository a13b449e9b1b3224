function object = storage_object (fields, name)
  % OBJECT = storage_object (FIELDS, NAME) makes an object of class NAME (by
  % default 'extended') from the struct FIELDS, as the plug-ins' own template
  % is made: the host serves class(FIELDS, NAME) itself, outside any class
  % constructor. FIELDS.extended is an int8 storage array, or for a complex
  % value the cell {real int8, imaginary int8}.
  if nargin < 2
    name = 'extended';
  end
  object = host_probe ('call', 'class', fields, name);
end
