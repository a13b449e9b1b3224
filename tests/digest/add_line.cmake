# xvdigest --add appends the line of a plug-in the file lacks and leaves the
# others: the recorded file without its last plug-in's line gets that line back
# exactly as recorded.
#   cmake -DTOOL=... [-DEMULATOR=...] -DMEX_DIR=... -DDIGESTS=... -DWORK=... -P add_line.cmake
file(READ ${DIGESTS} recorded)
string(REGEX REPLACE "[^\n]*\n$" "" kept "${recorded}")
file(MAKE_DIRECTORY ${WORK})
set(copy ${WORK}/digests.txt)
file(WRITE ${copy} "${kept}")
execute_process(COMMAND ${EMULATOR} ${TOOL} ${MEX_DIR} --add ${copy} RESULT_VARIABLE status
                OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "xvdigest --add failed (${status}): ${errors}")
endif()
file(READ ${copy} rebuilt)
if(NOT rebuilt STREQUAL recorded)
  message(FATAL_ERROR "after --add:\n${rebuilt}\nrecorded:\n${recorded}")
endif()
