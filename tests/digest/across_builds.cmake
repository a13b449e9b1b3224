# cmake -DSOURCE_DIR=... -DWORK_DIR=... -DTOOL=... -DDIGESTS=... -DGENERATOR=...
#       -DC_COMPILER=... -DCXX_COMPILER=... -DWERROR=... -DJOBS=... -P across_builds.cmake
#
# Builds the plug-ins and the class kernels' digest tool (the kernels built
# in) at -O0, -O2 and -O3 -march=native, each in its own tree under WORK_DIR
# (kept, so a rerun only rebuilds what changed), checks that the flags reached
# every compile line of the plug-ins, the common layer, the class's kernels
# and their digests' code, and holds the results of each tree to the recorded
# digests: the plug-ins' by TOOL, the class kernels' by the tree's own tool.
# The -O0 tree also sets CMAKE_CXX_FLAGS_RELEASE itself, which must reach those
# lines in place of the project's -O2 default, ahead of the tree's flags.

foreach(var SOURCE_DIR WORK_DIR TOOL DIGESTS GENERATOR C_COMPILER CXX_COMPILER JOBS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "across_builds.cmake needs -D${var}=...")
  endif()
endforeach()
if(NOT DEFINED WERROR)
  set(WERROR ON)
endif()

set(trees O0 O2 O3-native)
set(flags_O0 "-O0")
set(flags_O2 "-O2")
set(flags_O3-native "-O3 -march=native")
set(level_O0 "-O0")
set(level_O2 "-O2")
set(level_O3-native "-O3")
set(release_O0 "-O1 -DNDEBUG")
set(release_O2 "-O2 -DNDEBUG")
set(release_O3-native "-O2 -DNDEBUG")
set(release_arg_O0 "-DCMAKE_CXX_FLAGS_RELEASE=${release_O0}")

# Every compile line of a source under plugins/ or common/, of the class's
# kernels and of their digests' code must carry the tree's Release flags
# and after them the tree's flags, and its last -O option must be the tree's
# level: otherwise the build type's -O2 would win and all three trees would
# test the same code.
function(check_compile_lines tree_dir release flags level)
  file(READ ${tree_dir}/compile_commands.json json)
  string(JSON count LENGTH "${json}")
  set(checked_plugins 0)
  set(checked_common 0)
  set(checked_class_kernels 0)
  set(checked_class_digests 0)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON file GET "${json}" ${i} file)
    string(JSON command GET "${json}" ${i} command)
    string(FIND "${file}" "${SOURCE_DIR}/plugins/" in_plugins)
    string(FIND "${file}" "${SOURCE_DIR}/common/" in_common)
    string(FIND "${command}" "/xvclasskernels.dir/" in_class_kernels)
    string(FIND "${command}" "/xvclassdigests.dir/class_digests.cpp" in_class_digests)
    if(in_plugins EQUAL 0)
      math(EXPR checked_plugins "${checked_plugins} + 1")
    elseif(in_common EQUAL 0)
      math(EXPR checked_common "${checked_common} + 1")
    elseif(NOT in_class_kernels EQUAL -1)
      math(EXPR checked_class_kernels "${checked_class_kernels} + 1")
    elseif(NOT in_class_digests EQUAL -1)
      math(EXPR checked_class_digests "${checked_class_digests} + 1")
    else()
      continue()
    endif()
    string(FIND "${command}" " ${release} " release_at)
    # The last occurrence, so that the -O2 tree's own -O2 is not taken for the default's.
    string(FIND "${command}" " ${flags}" at REVERSE)
    string(REGEX MATCHALL " -O[0-3s]" levels "${command}")
    list(GET levels -1 final)
    if(release_at EQUAL -1 OR NOT at GREATER release_at OR NOT final STREQUAL " ${level}")
      message(FATAL_ERROR "${file} is not compiled with ${release} and then ${flags}:\n${command}")
    endif()
  endforeach()
  if(checked_plugins EQUAL 0 OR checked_common EQUAL 0 OR checked_class_kernels EQUAL 0
     OR NOT checked_class_digests EQUAL 1)
    message(FATAL_ERROR
            "${tree_dir}: no compile lines for plugins/, common/, the class's kernels or the tool")
  endif()
endfunction()

set(failed "")
foreach(tree IN LISTS trees)
  set(dir ${WORK_DIR}/${tree})
  message(STATUS "== ${tree}: ${flags_${tree}}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${dir} -G ${GENERATOR}
            -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_COMPILER=${C_COMPILER}
            -DCMAKE_CXX_COMPILER=${CXX_COMPILER} -DXV_TESTS=ON -DXV_BENCH=OFF -DXV_FUZZ=OFF
            -DXV_SANITIZE=OFF -DXV_WERROR=${WERROR} -DCMAKE_EXPORT_COMPILE_COMMANDS=ON
            "-DXV_EXTRA_FLAGS=${flags_${tree}}" ${release_arg_${tree}}
    OUTPUT_QUIET RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${tree}: configure failed")
  endif()
  check_compile_lines(${dir} "${release_${tree}}" "${flags_${tree}}" "${level_${tree}}")
  execute_process(
    COMMAND ${CMAKE_COMMAND} --build ${dir} -j ${JOBS} --target all_plugins xvclassdigest
    OUTPUT_VARIABLE out ERROR_VARIABLE out RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${tree}: build failed\n${out}")
  endif()
  execute_process(COMMAND ${TOOL} ${dir}/mex --expect ${DIGESTS} RESULT_VARIABLE rc)
  execute_process(COMMAND ${dir}/bin/xvclassdigest --expect ${DIGESTS} RESULT_VARIABLE class_rc)
  if(NOT rc EQUAL 0 OR NOT class_rc EQUAL 0)
    list(APPEND failed ${tree})
  endif()
endforeach()

if(failed)
  message(FATAL_ERROR "results differ from the recorded digests in: ${failed}")
endif()
message(STATUS "all three builds match ${DIGESTS}")
