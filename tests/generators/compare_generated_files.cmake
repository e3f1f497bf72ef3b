# Runs a generator of committed files into SCRATCH and compares each file it writes, byte for
# byte, with the committed one.
#   cmake -DGENERATOR=... -DINTO_DIRECTORY=ON|OFF -DSCRATCH=... -DCOMMITTED=a|b|... -DTARGET=...
#         -P compare_generated_files.cmake
string(REPLACE "|" ";" committed "${COMMITTED}")
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
set(arguments "")
foreach(file IN LISTS committed)
  get_filename_component(name ${file} NAME)
  list(APPEND arguments ${SCRATCH}/${name})
endforeach()
if(INTO_DIRECTORY)
  set(arguments ${SCRATCH})
endif()
execute_process(COMMAND ${GENERATOR} ${arguments} RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${GENERATOR} ${arguments} failed: ${result}")
endif()
set(differing "")
foreach(file IN LISTS committed)
  get_filename_component(name ${file} NAME)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SCRATCH}/${name} ${file}
                  RESULT_VARIABLE same)
  if(NOT same EQUAL 0)
    list(APPEND differing ${file})
  endif()
endforeach()
if(differing)
  message(FATAL_ERROR "Written anew in ${SCRATCH}, these differ from the committed ones: "
                      "${differing} (cmake --build --preset native --target ${TARGET})")
endif()
message(STATUS "${committed}: what ${GENERATOR} writes")
