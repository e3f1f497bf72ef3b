# quorvanel_variant_tests(NAME COMMAND... [WORKING_DIRECTORY DIR]): with
# QUORVANEL_FRAME_VARIANT_COPIES, the test NAME again on each test copy of the library with one
# frame variant forced (cmake/frame_variant_copies.cmake), as NAME@VARIANT; nothing without. The tests' loaders
# take the copy from QUORVANEL_TEST_MODULE (tests/support/test_module.h); a copy whose variant the
# processor lacks refuses, and its test is skipped (status 77).
function(quorvanel_variant_tests name)
  cmake_parse_arguments(PARSE_ARGV 1 TEST "" "WORKING_DIRECTORY" "COMMAND")
  set(directory ${CMAKE_CURRENT_BINARY_DIR})
  if(TEST_WORKING_DIRECTORY)
    set(directory ${TEST_WORKING_DIRECTORY})
  endif()
  if(NOT QUORVANEL_FRAME_VARIANT_COPIES)
    return()
  endif()
  foreach(variant IN LISTS QUORVANEL_FRAME_VARIANTS)
    if(QUORVANEL_WINDOWS)
      # LoadLibraryA takes it relative to the test's folder, bin/.
      set(copy "variants\\${variant}\\quorvanel.dll")
    else()
      set(copy "$<TARGET_FILE:quorvanel_frame_${variant}>")
    endif()
    add_test(NAME ${name}@${variant} COMMAND ${TEST_COMMAND} WORKING_DIRECTORY ${directory})
    set_tests_properties(${name}@${variant} PROPERTIES
      ENVIRONMENT "QUORVANEL_TEST_MODULE=${copy}"
      SKIP_RETURN_CODE 77
      LABELS frame_variants)
  endforeach()
endfunction()
