# Plug-ins: <build>/mex/NAME.mexa64 from the gateway source, the common layer
# and a kernel library. Only mexFunction is exported; the file carries its version record as an ELF
# note taken from plugins/catalog.txt.

include(${CMAKE_CURRENT_LIST_DIR}/catalog.cmake)

set(XV_MEX_DIR ${CMAKE_BINARY_DIR}/mex)

# The catalog itself, for the tests and tools that read it.
add_library(xvcatalog INTERFACE)
target_include_directories(xvcatalog INTERFACE ${XV_CATALOG_INCLUDE_DIR} ${CMAKE_SOURCE_DIR}/common)

# add_kernel_family(FAMILY): the sources of plugins/FAMILY/ but the gateways
# (plugins/FAMILY/NAME.cpp of a plug-in NAME) as the static library
# FAMILY_kernels, linked by the plug-ins, the tests and the benchmarks alike;
# its users include its headers from that folder.
function(add_kernel_family family)
  set(folder ${CMAKE_SOURCE_DIR}/plugins/${family})
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  foreach(name IN LISTS XV_ALL_PLUGINS)
    list(REMOVE_ITEM sources ${folder}/${name}.cpp)
  endforeach()
  if(NOT sources)
    message(FATAL_ERROR "plugins/${family}/ holds no kernel source (a catalog row names it as a family)")
  endif()
  add_library(${family}_kernels STATIC ${sources})
  list(FILTER sources INCLUDE REGEX "_simd\\.cpp$")
  xv_simd_sources(${sources})
  target_include_directories(${family}_kernels PUBLIC ${folder})
  target_link_libraries(${family}_kernels PUBLIC xvcommon xvsoftext PRIVATE xvplugincode)
endfunction()

# add_plugin(NAME): the plug-in of catalog row NAME from plugins/NAME/NAME.cpp
# and its family's kernels.
function(add_plugin name)
  set(gateway ${CMAKE_SOURCE_DIR}/plugins/${name}/${name}.cpp)
  if(NOT EXISTS ${gateway})
    message(FATAL_ERROR "plug-in ${name} of plugins/catalog.txt has no gateway plugins/${name}/${name}.cpp")
  endif()
  if(NOT EXISTS ${CMAKE_SOURCE_DIR}/plugins/${name}/help.txt)
    message(FATAL_ERROR "plug-in ${name} of plugins/catalog.txt has no help text plugins/${name}/help.txt")
  endif()
  set(kernels ${XV_FAMILY_${name}}_kernels)

  set(XV_NOTE_NAME ${name})
  set(XV_NOTE_TITLE "${XV_TITLE_${name}}")
  set(XV_NOTE_VERSION "${XV_VERSION_${name}}")
  set(note_src ${CMAKE_CURRENT_BINARY_DIR}/${name}_version_note.c)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/version_note.c.in ${note_src} @ONLY)

  # The gateway is compiled once: the .mexa64 and the Octave .oct link the same
  # objects, so the digests across builds describe both.
  add_library(${name}_gateway OBJECT ${gateway})
  target_link_libraries(${name}_gateway PUBLIC ${kernels} xvcommon xvcatalog PRIVATE xvplugincode)

  add_library(${name} MODULE ${note_src})
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".mexa64"
                        LIBRARY_OUTPUT_DIRECTORY ${XV_MEX_DIR} LINKER_LANGUAGE CXX)
  target_link_libraries(${name} PRIVATE ${name}_gateway ${kernels} xvcommon xvplugincode mx mex)
  # In the fuzz tree the sanitizer and coverage runtimes live in the fuzz executable.
  target_link_options(${name} PRIVATE
                      -Wl,--version-script=${CMAKE_SOURCE_DIR}/cmake/mexfunction.map
                      $<$<NOT:$<BOOL:${XV_FUZZ}>>:-Wl,--no-undefined>)
  set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/mexfunction.map)
endfunction()
