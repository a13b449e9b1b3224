# The Octave package's build, written from the .oct targets themselves
# (scripts/package configures a scratch tree with XV_PACKAGE_DIR set): every
# library a command or helper links, its sources, include folders, definitions
# and options go into the package's src/Makefile, which builds the same files
# with Octave's mkoctfile, make and a C++17 compiler alone. Beside it:
#   Makefile-CXX the package's src/Makefile
#   files.txt    every file the build reads, relative to the source tree
#                (the scratch tree lies inside it, so its generated files too)
#   inst.txt     the class's m-code as it lands in inst/
#   objects.txt  what each module links and each library compiles, for the
#                check against CMake's own build (scripts/package)
#   tests/NAME.cc  each command's test blocks, which pkg install turns into
#                NAME.cc-tst (octave/command_tests.cc.in)
# Paths in the Makefile are relative to src/, which holds the source tree's
# layout.
if(NOT XV_PACKAGE_DIR OR NOT XV_OCTAVE_FOUND)
  return()
endif()
if(NOT CMAKE_BINARY_DIR MATCHES "^${CMAKE_SOURCE_DIR}/")
  message(FATAL_ERROR "the package's scratch tree must lie inside the source tree")
endif()

# xv_link_closure(TARGET OUT_LIBS OUT_FLAGS): the libraries TARGET's code is
# built from (static and object libraries, reached through any link), and the
# plain link items (-lNAME) on the way. Octave's own headers and libraries are
# mkoctfile's to add, so octave_headers is left out.
function(xv_link_closure target out_libs out_flags)
  set(queue ${target})
  set(seen "")
  set(libs "")
  set(flags "")
  while(queue)
    list(POP_FRONT queue item)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
    if(item IN_LIST seen OR item STREQUAL "octave_headers" OR item MATCHES "^\\$<")
      continue()
    endif()
    list(APPEND seen ${item})
    if(NOT TARGET ${item})
      if(item MATCHES "^-")
        list(APPEND flags ${item})
      elseif(item MATCHES "/lib([^/]+)\\.so")
        list(APPEND flags -l${CMAKE_MATCH_1})
      else()
        list(APPEND flags -l${item})
      endif()
      continue()
    endif()
    get_target_property(type ${item} TYPE)
    get_target_property(imported ${item} IMPORTED)
    if(imported)
      get_target_property(location ${item} IMPORTED_LOCATION)
      if(location)
        get_filename_component(file ${location} NAME_WE)
        string(REGEX REPLACE "^lib" "" file "${file}")
        list(APPEND flags -l${file})
      endif()
    elseif(type STREQUAL "STATIC_LIBRARY" OR type STREQUAL "OBJECT_LIBRARY" OR
           type STREQUAL "MODULE_LIBRARY")
      list(APPEND libs ${item})
      get_target_property(sources ${item} SOURCES)
      foreach(source IN LISTS sources)
        if(source MATCHES "^\\$<TARGET_OBJECTS:(.*)>$")
          list(APPEND queue ${CMAKE_MATCH_1})
        endif()
      endforeach()
    elseif(type STREQUAL "SHARED_LIBRARY")
      message(FATAL_ERROR "${target} links the shared library ${item}, which a package cannot ship")
    endif()
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(links ${item} ${property})
      if(links)
        list(APPEND queue ${links})
      endif()
    endforeach()
  endwhile()
  set(${out_libs} ${libs} PARENT_SCOPE)
  set(xv_seen_targets ${xv_seen_targets} ${seen} PARENT_SCOPE)
  list(REMOVE_DUPLICATES flags)
  set(${out_flags} ${flags} PARENT_SCOPE)
endfunction()

# xv_library_sources(LIB OUT): LIB's own sources (not the objects of other
# libraries it takes in), relative to the source tree.
function(xv_library_sources lib out)
  get_target_property(sources ${lib} SOURCES)
  get_target_property(dir ${lib} SOURCE_DIR)
  set(result "")
  foreach(source IN LISTS sources)
    if(NOT source MATCHES "^\\$<")
      get_filename_component(source ${source} ABSOLUTE BASE_DIR ${dir})
      file(RELATIVE_PATH source ${CMAKE_SOURCE_DIR} ${source})
      list(APPEND result ${source})
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

get_property(xv_modules GLOBAL PROPERTY XV_OCTAVE_MODULES)
set(xv_package_modules "")
foreach(module IN LISTS xv_modules)
  get_target_property(out ${module} XV_OCT_OUTPUT)
  if(out STREQUAL XV_OCTAVE_DIR OR out MATCHES "^${XV_OCTAVE_DIR}/")
    list(APPEND xv_package_modules ${module})
  endif()
endforeach()

get_filename_component(xv_octave_includes ${XV_OCTAVE_OCTINCLUDEDIR} DIRECTORY)
# A path as a regular expression: its dots and pluses taken literally.
string(REPLACE "." "\\." xv_octave_includes_regex "${xv_octave_includes}")
string(REPLACE "+" "\\+" xv_octave_includes_regex "${xv_octave_includes_regex}")
set(root ${CMAKE_SOURCE_DIR})

set(xv_all_libs "")
set(xv_seen_targets "")
set(xv_module_rules "")
set(xv_module_files "")
set(xv_objects_lines "")
foreach(module IN LISTS xv_package_modules)
  xv_link_closure(${module} libs link_flags)
  get_target_property(name ${module} OUTPUT_NAME)
  get_target_property(out ${module} XV_OCT_OUTPUT)
  get_target_property(map ${module} XV_OCT_MAP)
  # Commands land in src/, which pkg install copies; helpers go straight into
  # their place in inst/, which it copies after the build.
  file(RELATIVE_PATH destination ${XV_OCTAVE_DIR} ${out}/${name}.oct)
  if(destination MATCHES "/")
    set(destination ../inst/${destination})
  endif()
  file(RELATIVE_PATH map ${root} ${map})
  set(objects "")
  foreach(lib IN LISTS libs)
    string(APPEND objects " $(OBJS_${lib})")
  endforeach()
  list(JOIN libs " " lib_words)
  string(APPEND xv_objects_lines "module ${name}.oct ${lib_words}\n")
  list(JOIN link_flags " " link_flags)
  string(APPEND xv_module_rules
         "${destination}:${objects}\n"
         "\t@mkdir -p $(@D)\n\t$(MKOCTFILE) -o $@ $^ -Wl,--version-script=${map} -Wl,-Bsymbolic -Wl,--no-undefined ${link_flags} $(OCTAVE_LIBS)\n\n")
  list(APPEND xv_module_files ${destination})
  list(APPEND xv_all_libs ${libs})
endforeach()
list(REMOVE_DUPLICATES xv_all_libs)

# Per library: its compilable sources and its flags, our include folders
# first (Octave's after them, from mkoctfile), -Werror and sanitizers left out.
set(xv_library_blocks "")
set(xv_header_dirs "")
foreach(lib IN LISTS xv_all_libs)
  xv_library_sources(${lib} all_sources)
  list(FILTER all_sources INCLUDE REGEX "\\.(cpp|cc|c)$")
  list(JOIN all_sources " " sources)
  # Absolute: scripts/package makes those in the source tree relative.
  set(includes "$<FILTER:$<TARGET_PROPERTY:${lib},INCLUDE_DIRECTORIES>,EXCLUDE,^${xv_octave_includes_regex}>")
  set(definitions "$<TARGET_PROPERTY:${lib},COMPILE_DEFINITIONS>")
  set(options "$<FILTER:$<TARGET_PROPERTY:${lib},COMPILE_OPTIONS>,EXCLUDE,^(-Werror|-fsanitize.*|-fno-sanitize.*)$>")
  string(APPEND xv_objects_lines "library ${lib} ${sources}\n")
  string(APPEND xv_library_blocks
         "SOURCES_${lib} := ${sources}\n"
         "FLAGS_${lib} := $<$<BOOL:${includes}>:-I$<JOIN:${includes}, -I>> "
         "$<$<BOOL:${definitions}>:-D'$<JOIN:${definitions},' -D'>'> $<JOIN:${options}, >\n"
         "OBJS_${lib} := $(SOURCES_${lib}:%=$(OBJ)/${lib}/%.o)\n"
         "$(OBJ)/${lib}/%.cpp.o: %.cpp\n\t@mkdir -p $(@D)\n"
         "\t$(CXX) $(BASE_CXXFLAGS) $(FLAGS_${lib}) $(OCTAVE_INCFLAGS) -c $^ -o $@\n"
         "$(OBJ)/${lib}/%.c.o: %.c\n\t@mkdir -p $(@D)\n"
         "\t$(CC) $(BASE_CFLAGS) $(FLAGS_${lib}) $(OCTAVE_INCFLAGS) -c $^ -o $@\n\n")
endforeach()
# The headers: everything below each include folder of every target on the
# way (interface ones too) and each library's source folder.
foreach(target IN LISTS xv_seen_targets)
  if(NOT TARGET ${target})
    continue()
  endif()
  foreach(property INCLUDE_DIRECTORIES INTERFACE_INCLUDE_DIRECTORIES SOURCE_DIR)
    if(property STREQUAL "INCLUDE_DIRECTORIES" OR property STREQUAL "SOURCE_DIR")
      get_target_property(type ${target} TYPE)
      if(type STREQUAL "INTERFACE_LIBRARY")
        continue()
      endif()
    endif()
    get_target_property(dirs ${target} ${property})
    foreach(dir IN LISTS dirs)
      if(dir AND NOT dir MATCHES "\\$<" AND dir MATCHES "^${root}/")
        list(APPEND xv_header_dirs ${dir})
      endif()
    endforeach()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES xv_header_dirs)
set(xv_headers "")
foreach(dir IN LISTS xv_header_dirs)
  file(GLOB_RECURSE found RELATIVE ${root} ${dir}/*.hpp ${dir}/*.h ${dir}/*.inc)
  list(APPEND xv_headers ${found})
endforeach()
list(REMOVE_DUPLICATES xv_headers)
list(SORT xv_headers)

set(xv_source_lists "")
set(xv_map_files "")
foreach(lib IN LISTS xv_all_libs)
  xv_library_sources(${lib} all_sources)
  list(JOIN all_sources "\n" lines)
  string(APPEND xv_source_lists "${lines}\n")
endforeach()
foreach(module IN LISTS xv_package_modules)
  get_target_property(map ${module} XV_OCT_MAP)
  file(RELATIVE_PATH map ${root} ${map})
  string(APPEND xv_map_files "${map}\n")
endforeach()
list(JOIN xv_headers "\n" xv_header_lines)
list(JOIN xv_module_files " " xv_module_list)

separate_arguments(xv_release_flags UNIX_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_RELEASE}")
list(JOIN xv_release_flags " " xv_release_flags)
# The options hold per-language parts, so CMake writes one file a language;
# the package takes the C++ one.
file(GENERATE OUTPUT ${XV_PACKAGE_DIR}/Makefile-$<COMPILE_LANGUAGE> CONTENT
"# Builds the package's commands and the class's helpers: written by CMake
# (cmake/package.cmake) from the targets of the repository's build.
MKOCTFILE ?= mkoctfile
CXX := $(shell $(MKOCTFILE) -p CXX)
CC := $(shell $(MKOCTFILE) -p CC)
# Octave's headers after ours, and as system headers: our warnings are not theirs.
OCTAVE_INCFLAGS := $(patsubst -I%,-isystem %,$(shell $(MKOCTFILE) -p INCFLAGS))
# Linked against Octave's libraries as CMake links them, so that
# --no-undefined finds anything missing here rather than at load time.
OCTAVE_LIBS := -L$(shell $(MKOCTFILE) -p OCTLIBDIR) $(shell $(MKOCTFILE) -p LIBOCTINTERP) \
  $(shell $(MKOCTFILE) -p LIBOCTAVE)
# XV_CXXFLAGS (from the environment) comes last: -DXV_NO_X87 builds the
# software arithmetic alone, as a machine without an x87 would.
BASE_CXXFLAGS := -std=c++17 -fPIC ${xv_release_flags} $(XV_CXXFLAGS)
BASE_CFLAGS := -fPIC -O2 -DNDEBUG
OBJ := objects

all: ${xv_module_list}

${xv_library_blocks}${xv_module_rules}clean:
\trm -rf $(OBJ) ${xv_module_list}

.PHONY: all clean
")
file(GENERATE OUTPUT ${XV_PACKAGE_DIR}/files.txt
     CONTENT "${xv_source_lists}${xv_header_lines}\n${xv_map_files}")
file(GENERATE OUTPUT ${XV_PACKAGE_DIR}/objects.txt
     CONTENT "${xv_objects_lines}")
list(JOIN xv_class_files "\n" xv_inst_lines)
file(GENERATE OUTPUT ${XV_PACKAGE_DIR}/inst.txt CONTENT "${xv_inst_lines}\n")

foreach(name IN LISTS XV_ALL_PLUGINS)
  set(XV_NAME ${name})
  set(XV_TITLE "${XV_TITLE_${name}}")
  configure_file(${CMAKE_SOURCE_DIR}/octave/command_tests.cc.in ${XV_PACKAGE_DIR}/tests/${name}.cc
                 @ONLY)
endforeach()

# The repository's Octave tests that need nothing but the installed package
# and their helpers ship in inst/test; those that read the source or build
# tree, start other interpreters or call other programs stay in its suite.
file(GLOB xv_octave_tests ${CMAKE_SOURCE_DIR}/tests/octave/*.m)
set(xv_shipped_tests "")
foreach(file IN LISTS xv_octave_tests)
  file(STRINGS ${file} outside REGEX "getenv|host_probe|storage_object|octave_child|system *\\(")
  if(NOT outside)
    file(RELATIVE_PATH file ${CMAKE_SOURCE_DIR} ${file})
    list(APPEND xv_shipped_tests ${file})
  endif()
endforeach()
# The helpers, those of tests/octave/package/ in place of the same-named ones
# that need the repository's test host.
file(GLOB xv_test_support RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests/octave/package/*.m)
file(GLOB xv_repository_support ${CMAKE_SOURCE_DIR}/tests/octave/support/*.m)
foreach(file IN LISTS xv_repository_support)
  get_filename_component(helper ${file} NAME)
  if(NOT EXISTS ${CMAKE_SOURCE_DIR}/tests/octave/package/${helper})
    file(RELATIVE_PATH file ${CMAKE_SOURCE_DIR} ${file})
    list(APPEND xv_test_support ${file})
  endif()
endforeach()
list(JOIN xv_shipped_tests "\n" xv_test_lines)
list(JOIN xv_test_support "\n" xv_support_lines)
file(WRITE ${XV_PACKAGE_DIR}/tests.txt "${xv_test_lines}\n${xv_support_lines}\n")
