function object = storage_object (fields, name)
  % OBJECT = storage_object (FIELDS, NAME) as the installed package makes it:
  % an extended object (NAME 'extended', the default) holding the raw values
  % of the int8 storage FIELDS.extended (or the cell {real, imaginary}), made
  % through the class's own reader of '#' and hex digits, since the package
  % has no helper that makes an object outside its class. Objects of other
  % classes, or storage that is not [10, dims], raise storage_object:unmade.
  if nargin < 2
    name = 'extended';
  end
  if ~strcmp (name, 'extended') || ~isequal (fieldnames (fields), {'extended'}) || numel (fields) ~= 1
    error ('storage_object:unmade', 'storage_object: only extended objects are made here');
  end
  parts = fields.extended;
  if ~iscell (parts)
    parts = {parts};
  end
  if ~all (cellfun (@(p) isa (p, 'int8') && size (p, 1) == 10, parts))
    error ('storage_object:unmade', 'storage_object: storage that is not [10, dims]');
  end
  dims = size (parts{1});
  dims = [dims(2:end), ones(1, 3 - numel (dims))];
  texts = cellfun (@raw_texts, parts, 'UniformOutput', false);
  if prod (dims) == 0
    object = extended (zeros (dims));
    if numel (parts) == 2
      object = extended (zeros (dims), zeros (dims));
    end
  else
    object = reshape (extended (texts{:}), dims);
  end
end

function texts = raw_texts (storage)
  bytes = reshape (typecast (storage(:), 'uint8'), 10, []);
  texts = cellstr ([repmat('#', size(bytes, 2), 1), reshape(sprintf('%02X', bytes), 20, [])']);
end
