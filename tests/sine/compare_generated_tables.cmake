# Runs the sine's table generator into SCRATCH and compares each file it writes, byte for byte,
# with the committed one in COMMITTED.
#   cmake -DGENERATOR=... -DSCRATCH=... -DCOMMITTED=... -P compare_generated_tables.cmake
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
execute_process(COMMAND ${GENERATOR} ${SCRATCH} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} ${SCRATCH} failed: ${result}")
endif()
set(differing "")
foreach(name sine_table.cpp sine_constants.h sine_accurate_constants.h)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SCRATCH}/${name}
                          ${COMMITTED}/${name} RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    list(APPEND differing ${name})
  endif()
endforeach()
if(differing)
  message(FATAL_ERROR "Written anew, these differ from the committed ones (diff ${SCRATCH} "
                      "${COMMITTED}): ${differing}")
endif()
message(STATUS "Every table and constant of the sine is what the generator writes")
