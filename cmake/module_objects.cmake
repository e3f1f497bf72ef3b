# The module's objects. quorvanel_core holds the module's sources; each instruction-set variant of
# a kernel is an object library of its own, compiled with that set's options
# (quorvanel_variant_objects); the choice of the frame's variant is one more
# (quorvanel_frame_choice), so that a test copy of the library with a variant forced compiles that
# one file again (cmake/frame_variant_copies.cmake). Whatever links quorvanel_core gets all their
# objects.
#
# The Win32 DLL compiles the module without exceptions and RTTI (quorvanel_library in
# CMakeLists.txt): there each of these object libraries has a twin, NAME_dll, compiled so.

# quorvanel_module_objects(NAME [LIBRARY_ONLY] SOURCES SOURCE... [OPTIONS OPTION...]
#                          [DEFINITIONS DEFINITION...]):
# an object library of module sources, with the module's options and these, and its Win32 twin;
# with LIBRARY_ONLY only the one that the library links (the twin on Win32), for objects that the
# tests do not link.
function(quorvanel_module_objects name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "LIBRARY_ONLY" "" "SOURCES;OPTIONS;DEFINITIONS")
  set(targets ${name})
  if(WIN32 AND ARG_LIBRARY_ONLY)
    set(targets)
  endif()
  if(WIN32)
    list(APPEND targets ${name}_dll)
  endif()
  foreach(target IN LISTS targets)
    add_library(${target} OBJECT ${ARG_SOURCES})
    quorvanel_module_options(${target})
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
    target_compile_options(${target} PRIVATE ${ARG_OPTIONS})
    target_compile_definitions(${target} PRIVATE ${ARG_DEFINITIONS})
  endforeach()
  if(WIN32)
    target_compile_options(${name}_dll PRIVATE -fno-exceptions -fno-rtti)
  endif()
endfunction()

# quorvanel_variant_objects(NAME SOURCE [OPTION...]): one instruction set's variant of a kernel,
# its source compiled with OPTIONS alone among the module's files; its objects join the module.
# scripts/check-variant-objects.sh reads them (the test frame_variant_symbols).
function(quorvanel_variant_objects name source)
  quorvanel_module_objects(${name} SOURCES ${source} OPTIONS ${ARGN})
  target_link_libraries(quorvanel_core PUBLIC $<TARGET_OBJECTS:${name}>)
  set_property(GLOBAL APPEND PROPERTY QUORVANEL_VARIANT_OBJECTS ${name})
endfunction()
