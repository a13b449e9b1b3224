# Plug-ins: <build>/mex/NAME.mexa64 from the gateway sources, the common layer
# and a kernel library. Only mexFunction is exported; the file carries its version record as an ELF
# note taken from plugins/catalog.hpp.

file(STRINGS ${CMAKE_SOURCE_DIR}/plugins/catalog.hpp XV_CATALOG_ROWS
     REGEX "^ *\\{\"[a-z]+\", [0-9], \"[^\"]+\", \"[0-9.]+\"\\},")
file(STRINGS ${CMAKE_SOURCE_DIR}/plugins/catalog.hpp XV_PRODUCT_VERSION_LINE
     REGEX "kProductVersion = ")
string(REGEX REPLACE ".*\"([0-9.]+)\".*" "\\1" XV_PRODUCT_VERSION "${XV_PRODUCT_VERSION_LINE}")
file(STRINGS ${CMAKE_SOURCE_DIR}/plugins/catalog.hpp XV_COMMENT_LINE REGEX "kVersionComment = ")
string(REGEX REPLACE ".*\"([^\"]+)\".*" "\\1" XV_VERSION_COMMENT "${XV_COMMENT_LINE}")

set(XV_ALL_PLUGINS "")
foreach(row IN LISTS XV_CATALOG_ROWS)
  string(REGEX REPLACE ".*\\{\"([a-z]+)\", ([0-9]), \"([^\"]+)\", \"([0-9.]+)\"\\}.*"
         "\\1;\\2;\\3;\\4" fields "${row}")
  list(GET fields 0 name)
  list(GET fields 2 title)
  list(GET fields 3 version)
  set(XV_TITLE_${name} "${title}")
  set(XV_VERSION_${name} "${version}")
  list(APPEND XV_ALL_PLUGINS ${name})
endforeach()

set(XV_MEX_DIR ${CMAKE_BINARY_DIR}/mex)

# The catalog itself, for the tests and tools that read it.
add_library(xvcatalog INTERFACE)
target_include_directories(xvcatalog INTERFACE ${CMAKE_SOURCE_DIR}/plugins)

# add_kernels(LIB sources...): a kernel family as a static library, linked by
# the plug-ins, the tests and the benchmarks alike. Its header sits beside its
# first source; that folder is what the library's users include from.
function(add_kernels lib first)
  add_library(${lib} STATIC ${first} ${ARGN})
  get_filename_component(header_dir ${CMAKE_CURRENT_SOURCE_DIR}/${first} DIRECTORY)
  target_include_directories(${lib} PUBLIC ${header_dir})
  target_link_libraries(${lib} PUBLIC xvcommon xvsoftext PRIVATE xvplugincode)
endfunction()

# add_plugin(NAME SOURCES gateway.cpp... [KERNELS lib...])
function(add_plugin name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SOURCES;KERNELS")
  if(NOT DEFINED XV_TITLE_${name})
    message(FATAL_ERROR "plug-in ${name} is missing from plugins/catalog.hpp")
  endif()

  set(XV_NOTE_NAME ${name})
  set(XV_NOTE_TITLE "${XV_TITLE_${name}}")
  set(XV_NOTE_VERSION "${XV_VERSION_${name}}")
  set(note_src ${CMAKE_CURRENT_BINARY_DIR}/${name}_version_note.c)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/version_note.c.in ${note_src} @ONLY)

  # The gateway is compiled once: the .mexa64 and the Octave .oct link the same
  # objects, so the digests across builds describe both.
  add_library(${name}_gateway OBJECT ${ARG_SOURCES})
  target_link_libraries(${name}_gateway PUBLIC ${ARG_KERNELS} xvcommon PRIVATE xvplugincode)

  add_library(${name} MODULE ${note_src})
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".mexa64"
                        LIBRARY_OUTPUT_DIRECTORY ${XV_MEX_DIR} LINKER_LANGUAGE CXX)
  target_link_libraries(${name} PRIVATE ${name}_gateway ${ARG_KERNELS} xvcommon xvplugincode mx mex)
  # In the fuzz tree the sanitizer and coverage runtimes live in the fuzz executable.
  target_link_options(${name} PRIVATE
                      -Wl,--version-script=${CMAKE_SOURCE_DIR}/cmake/mexfunction.map
                      $<$<NOT:$<BOOL:${XV_FUZZ}>>:-Wl,--no-undefined>)
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/mexfunction.map)
  set_property(GLOBAL APPEND PROPERTY XV_BUILT_PLUGINS ${name})
endfunction()
