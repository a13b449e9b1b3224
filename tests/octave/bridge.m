% The bridge between Octave and our host, through the host's test plug-in
% (host_probe): messages and printing, Octave's values as the host's arrays and
% back, inputs borrowed rather than copied, the input check, and the exit hook
% when Octave unloads a command.

%!test
%! % An error ends the call with its text exactly, after what the call printed.
%! printed = evalc ('try, host_probe (''fail''); catch err, disp (err.message); end');
%! assert (printed, sprintf ("before the error\nProbe failed.\n"));
%! try
%!   host_probe ('failFormatted');
%!   error ('no error');
%! catch err
%!   assert (err.message, 'value 7 of seven.');
%! end
%! assert (evalc ('host_probe (''print'')'), sprintf ("x=3\nWarning: careful\n"));

%!test
%! % Octave's values reach the host and come back as they were.
%! s = struct ('a', {1, 'two'}, 'b', {{3, int16([4 5])}, []});
%! values = {3, -0, [1 2; 3 4], zeros(2, 0, 3), complex([1 -2], [0 -0]), single([1.5 -2]), ...
%!           complex(single(1), single(-1)), int8([-128 127]), uint8(255), int16(-3), ...
%!           uint16(65535), int32(-2^31), uint32(2^32 - 1), int64(-2^62), uint64(2^63), ...
%!           true, [true false; false true], 'text', ['ab'; 'cd'], '', {}, {1, 'x'; [], {2}}, ...
%!           struct(), s, reshape(1:24, 2, 3, 4)};
%! for k = 1:numel (values)
%!   back = host_probe ('echo', values{k});
%!   assert (class (back), class (values{k}));
%!   assert (back, values{k});
%!   assert (isreal (back), isreal (values{k}));
%! end

%!test
%! % Extended objects, real and complex, keep their class and every byte.
%! real_object = storage_object (struct ('extended', extended_bits ([1; -2; 0.5])));
%! complex_object = storage_object (struct ('extended', ...
%!                                         {{extended_bits([1; 2; 3]), extended_bits([-0; Inf; 4])}}));
%! assert (storage_of (host_probe ('echo', real_object)), extended_bits ([1; -2; 0.5]));
%! assert (storage_of (host_probe ('echo', complex_object)), ...
%!         {extended_bits([1; 2; 3]), extended_bits([-0; Inf; 4])});
%! assert (class (host_probe ('echo', complex_object)), 'extended');

%!test
%! % The host serves class() itself, for the plug-ins' template object.
%! assert (host_probe ('call', 'class', int8 (1)), 'int8');
%! assert (class (storage_object (struct ('extended', int8 (zeros (10, 0, 0))))), 'extended');

%!test
%! % An allocation the host refuses ends the call as MATLAB's do, and the
%! % command goes on working.
%! try
%!   host_probe ('overrun', 2^63);
%!   error ('no error');
%! catch err
%!   assert ({err.identifier, err.message}, {'host_probe:outOfMemory', 'Out of memory.'});
%! end
%! assert (host_probe ('call', 'class', 'x'), 'char');

%!error <host_probe: its result is of a kind the bridge does not hand to Octave> host_probe ('echo', @sin)
%!error <host_probe: its result is of a kind the bridge does not hand to Octave> host_probe ('echo', sparse (1))
%!error <host_probe: a value of class containers.Map cannot be passed to it> host_probe ('echo', containers.Map ())

%!test
%! % Inputs are borrowed, not copied: a plug-in that writes into one writes
%! % into Octave's own array (which the input check then reports).
%! a = [1 2 3];
%! try
%!   host_probe ('modifyData', a);
%!   error ('no error');
%! catch err
%!   assert (err.message, 'mexhost: the plug-in changed input 2');
%! end
%! assert (a(1) ~= 1);
%! x = storage_object (struct ('extended', {{extended_bits([1; 2; 3]), extended_bits([4; 5; 6])}}));
%! try
%!   host_probe ('modifyField', x);
%!   error ('no error');
%! catch err
%!   assert (err.message, 'mexhost: the plug-in changed input 2');
%! end
%! parts = storage_of (x);
%! assert (parts{1}, extended_bits ([1; 2; 3]));
%! assert (parts{2}(10, 1), int8 (bitxor (64, 128) - 256));

%!test
%! % The input check is the tests' setting; users' calls run without it.
%! [status, output] = octave_child ('a = [1 2 3]; host_probe (''modifyData'', a); disp (a(1) ~= 1)', ...
%!                                  'MEXHOST_CHECK_INPUTS=0');
%! assert (status, 0);
%! assert (strtrim (output), '1');

%!test
%! % clear NAME, clear functions, clear all and exit each unload the command
%! % and run its exit hook once; loaded again, it starts afresh. Nothing
%! % raised while unloading reaches Octave's exit, which would print that it
%! % ignored an execution_exception.
%! code = ['host_probe (''hook''); disp (host_probe (''count'')); disp (host_probe (''count''));', ...
%!         'clear host_probe; disp (''cleared''); host_probe (''hook''); disp (host_probe (''count''));', ...
%!         'clear functions; disp (''cleared functions''); host_probe (''hook'');', ...
%!         'clear all; disp (''cleared all''); host_probe (''hook''); disp (''exit'')'];
%! [status, output, errors] = octave_child (code);
%! assert (status, 0);
%! assert (isempty (strfind (errors, 'execution_exception')), errors);
%! hook = 'probe exit hook ran';
%! assert (strsplit (strtrim (output), "\n"), ...
%!         {'2', '3', hook, 'cleared', '2', hook, 'cleared functions', hook, 'cleared all', ...
%!          'exit', hook});

%!test
%! % With guard pages, a write before a result block fails the call; the
%! % results of the commands are then copies, as every block is its own mapping.
%! [status, output] = octave_child (['try, host_probe (''underrunOutput''); ', ...
%!                                   'catch err, disp (err.message); end'], 'MEXHOST_GUARD_PAGES=1');
%! assert (status, 0);
%! assert (strtrim (output), 'mexhost: write before the start of a block');

%!test
%! % Unloading frees what the load made (the host's block registry, call context
%! % and function table live as long as the file): 1000 unloads and reloads of
%! % a command and of the class's helpers leave the resident size flat. Where
%! % the sanitizer runtime is loaded, the cycles must run as cleanly (it reports
%! % any use of what an unload freed), but the size is its own bookkeeping of
%! % every library loaded, which it keeps.
%! code = ['rss = @() sscanf (fileread (''/proc/self/statm''), ''%d'')(2) * 4096; ', ...
%!         'x = extended ([1; 2; 3]); cycle = @() {kelpin(x, x), double(x)}; ', ...
%!         'for i = 1:50, clear kelpin roundToDouble; cycle (); end; before = rss (); ', ...
%!         'for i = 1:1000, clear kelpin; clear roundToDouble; cycle (); end; ', ...
%!         'printf (''%d\n'', rss () - before)'];
%! [status, output] = octave_child (code);
%! assert (status, 0);
%! if isempty (strfind (getenv ('LD_PRELOAD'), 'asan'))
%!   assert (str2double (output) < 2^20, sprintf ('grew %s bytes', strtrim (output)));
%! end
