function storage = storage_of (object)
  % STORAGE = storage_of (OBJECT): the field an extended object holds, read
  % without the class's methods: an int8 storage array, or the cell
  % {real int8, imaginary int8} of a complex object.
  fields = struct (object);
  storage = fields.extended;
end
