# Shows that the vector tests are found when CTest runs: a scratch folder of
# vector files (XV_VECTOR_DIRS) under a CTest project that holds only the vector
# tests' listing, files added and removed between runs, nothing rebuilt and
# nothing written into the source tree. Each file's test runs its file: the
# case with a wrong expected value fails.
#   cmake -DCTEST=... -DLISTING=<build>/tests/vectors/vector_tests_listing.cmake
#         -DSCRATCH=<folder> -P found_when_run.cmake
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH}/vectors)
file(WRITE ${SCRATCH}/CTestTestfile.cmake "include([==[${LISTING}]==])\n")

function(write_vectors name expected)
  file(WRITE ${SCRATCH}/vectors/${name}.vec
       "# exact\nkelpin(extended([1; 0; 0]), extended([0; 1; 0])) -> extended(${expected})  # x times y is z\n")
endfunction()

# ctest ARGS... in the scratch project; sets `status` and `output`.
function(scratch_ctest)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env XV_VECTOR_DIRS=${SCRATCH}/vectors
                          ${CTEST} --test-dir ${SCRATCH} ${ARGN}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(status ${result} PARENT_SCOPE)
  set(output "${out}" PARENT_SCOPE)
endfunction()

# The vector files' tests CTest lists now must be exactly `expected`.
function(expect_listed)
  scratch_ctest(-N -R "^Files/VectorFile")
  string(REGEX MATCHALL "Files/VectorFile\\.EveryCase/[a-z_]+" listed "${output}")
  string(REPLACE "Files/VectorFile.EveryCase/" "" listed "${listed}")
  if(NOT "${listed}" STREQUAL "${ARGN}")
    message(FATAL_ERROR "listed [${listed}], expected [${ARGN}]:\n${output}")
  endif()
endfunction()

write_vectors(alpha "[0; 0; 1]")
expect_listed(alpha)

write_vectors(beta "[0; 0; 2]")
expect_listed(alpha beta)
scratch_ctest(-R "^Files/VectorFile\\.EveryCase/alpha( |$)" --output-on-failure)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the right case failed:\n${output}")
endif()
scratch_ctest(-R "^Files/VectorFile\\.EveryCase/beta( |$)")
if(status EQUAL 0 OR NOT output MATCHES "1 tests failed")
  message(FATAL_ERROR "the wrong expected value passed:\n${output}")
endif()

file(REMOVE ${SCRATCH}/vectors/alpha.vec)
expect_listed(beta)
file(REMOVE_RECURSE ${SCRATCH})
