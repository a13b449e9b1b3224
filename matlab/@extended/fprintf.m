function n = fprintf(varargin)
%FPRINTF  Writes what SPRINTF formats, with extended values among the data, to
%   the file FID (FPRINTF(FID, TEMPLATE, ...)) or to the screen; N is the
%   number of bytes written.
%
%   See also SPRINTF.
args = varargin;
fid = 1;
if ~isempty(args) && ~ischar(args{1}) && ~isa(args{1}, 'extended')
  fid = args{1};
  args(1) = [];
end
if isempty(args)
  error('fprintf: format TEMPLATE must be a string');
end
text = formatText('fprintf', args{1}, args(2:end));
count = builtin('fprintf', fid, '%s', text);
if nargout > 0
  n = count;
end
