# GNU Octave, the interpreter the toolbox is tested in: the .oct files and the
# extended class land together under <build>/octave/, so one addpath is all a
# user needs. Without Octave the build goes on and the Octave tests fail.

set(XV_OCTAVE_DIR ${CMAKE_BINARY_DIR}/octave)
set(XV_OCTAVE_FOUND OFF)
if(CMAKE_CROSSCOMPILING)
  # This machine's Octave cannot load modules built for another one.
  message(STATUS "Cross build: no .oct files and no Octave tests")
else()
  find_program(XV_OCTAVE NAMES octave-cli octave)
  find_program(XV_MKOCTFILE NAMES mkoctfile)
endif()

if(XV_OCTAVE AND XV_MKOCTFILE)
  foreach(key OCTINCLUDEDIR OCTLIBDIR)
    execute_process(COMMAND ${XV_MKOCTFILE} -p ${key} OUTPUT_VARIABLE value
                    OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status ERROR_QUIET)
    if(NOT status EQUAL 0 OR value STREQUAL "")
      message(FATAL_ERROR "mkoctfile -p ${key} failed")
    endif()
    set(XV_OCTAVE_${key} ${value})
  endforeach()
  get_filename_component(octave_include_parent ${XV_OCTAVE_OCTINCLUDEDIR} DIRECTORY)
  add_library(octave_headers INTERFACE)
  # SYSTEM: our warning flags are not Octave's.
  target_include_directories(octave_headers SYSTEM INTERFACE ${octave_include_parent}
                             ${XV_OCTAVE_OCTINCLUDEDIR})
  target_link_directories(octave_headers INTERFACE ${XV_OCTAVE_OCTLIBDIR})
  target_link_libraries(octave_headers INTERFACE octinterp octave)
  set(XV_OCTAVE_FOUND ON)
elseif(NOT CMAKE_CROSSCOMPILING)
  message(WARNING "GNU Octave (octave-cli, mkoctfile) not found: no .oct files are built and "
                  "the Octave tests fail. scripts/setup installs it.")
endif()

# add_octave_module(NAME SOURCES file... [LIBS lib...] [DESTINATION dir]):
# NAME.oct in <build>/octave, or in `dir` (relative to it, or absolute), a
# DEFUN_DLD NAME among the sources. Only
# Octave's installer GNAME is exported; everything else, our host included,
# binds inside the file (-Bsymbolic, hidden, no UNIQUE symbols), so nothing of
# ours can meet Octave's own mx*/mex* functions.
function(add_octave_module name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "DESTINATION" "SOURCES;LIBS")
  if(NOT XV_OCTAVE_FOUND)
    return()
  endif()
  set(map ${CMAKE_CURRENT_BINARY_DIR}/${name}_oct.map)
  file(WRITE ${map}.in "{\n  global: G${name};\n  local: *;\n};\n")
  configure_file(${map}.in ${map} COPYONLY)
  set(target ${name}_oct)
  add_library(${target} MODULE ${ARG_SOURCES})
  set(out ${XV_OCTAVE_DIR})
  if(ARG_DESTINATION)
    get_filename_component(out ${ARG_DESTINATION} ABSOLUTE BASE_DIR ${XV_OCTAVE_DIR})
  endif()
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${name} PREFIX "" SUFFIX ".oct"
                        LIBRARY_OUTPUT_DIRECTORY ${out})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} octave_headers xvplugincode)
  target_link_options(${target} PRIVATE -Wl,--version-script=${map} -Wl,-Bsymbolic
                      $<$<NOT:$<BOOL:${XV_FUZZ}>>:-Wl,--no-undefined>)
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${map})
  # What the package's Makefile needs to link it the same way (cmake/package.cmake).
  set_target_properties(${target} PROPERTIES XV_OCT_MAP ${map} XV_OCT_OUTPUT ${out})
  set_property(GLOBAL APPEND PROPERTY XV_OCTAVE_MODULES ${target})
endfunction()

# matlab/: the class's m-code and the functions beside it (readnpy, writenpy),
# copied beside the .oct files at build time.
file(GLOB_RECURSE xv_class_files CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}/matlab
     ${CMAKE_SOURCE_DIR}/matlab/*.m)
set(xv_class_copies "")
foreach(file IN LISTS xv_class_files)
  add_custom_command(OUTPUT ${XV_OCTAVE_DIR}/${file}
                     COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/matlab/${file}
                             ${XV_OCTAVE_DIR}/${file}
                     DEPENDS ${CMAKE_SOURCE_DIR}/matlab/${file} VERBATIM)
  list(APPEND xv_class_copies ${XV_OCTAVE_DIR}/${file})
endforeach()
add_custom_target(octave_class ALL DEPENDS ${xv_class_copies})

# add_octave_command(NAME GATEWAY target HELP file [DESTINATION dir] [SOURCES extra...]):
# the gateway objects of `target`, unchanged, linked with our host and the
# bridge (octave/) into the command NAME.oct; `help NAME` shows the HELP file.
function(add_octave_command name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "GATEWAY;HELP;DESTINATION" "SOURCES")
  if(NOT XV_OCTAVE_FOUND)
    return()
  endif()
  file(READ ${ARG_HELP} XV_HELP)
  set(XV_NAME ${name})
  set(command_src ${CMAKE_CURRENT_BINARY_DIR}/${name}_command.cpp)
  configure_file(${CMAKE_SOURCE_DIR}/octave/command.cpp.in ${command_src} @ONLY)
  set(destination)
  if(ARG_DESTINATION)
    set(destination DESTINATION ${ARG_DESTINATION})
  endif()
  add_octave_module(${name} SOURCES ${command_src} ${ARG_SOURCES} $<TARGET_OBJECTS:mexhost_objects>
                    LIBS ${ARG_GATEWAY} octave_bridge ${destination})
endfunction()
