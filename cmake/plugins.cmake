# Plug-ins: <build>/mex/NAME.mexa64 from the gateway sources, the common layer
# and a kernel library. Only mexFunction is exported; the file carries its version record as an ELF
# note taken from plugins/catalog.txt.

include(${CMAKE_CURRENT_LIST_DIR}/catalog.cmake)

set(XV_MEX_DIR ${CMAKE_BINARY_DIR}/mex)

# The catalog itself, for the tests and tools that read it.
add_library(xvcatalog INTERFACE)
target_include_directories(xvcatalog INTERFACE ${XV_CATALOG_INCLUDE_DIR} ${CMAKE_SOURCE_DIR}/common)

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
    message(FATAL_ERROR "plug-in ${name} is missing from plugins/catalog.txt")
  endif()

  set(XV_NOTE_NAME ${name})
  set(XV_NOTE_TITLE "${XV_TITLE_${name}}")
  set(XV_NOTE_VERSION "${XV_VERSION_${name}}")
  set(note_src ${CMAKE_CURRENT_BINARY_DIR}/${name}_version_note.c)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/version_note.c.in ${note_src} @ONLY)

  # The gateway is compiled once: the .mexa64 and the Octave .oct link the same
  # objects, so the digests across builds describe both.
  add_library(${name}_gateway OBJECT ${ARG_SOURCES})
  target_link_libraries(${name}_gateway PUBLIC ${ARG_KERNELS} xvcommon xvcatalog PRIVATE xvplugincode)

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
