# Prints the facts that cmake/platform.cmake names for the toolchain's variables given with -D
# (CMAKE_SYSTEM_PROCESSOR, CMAKE_SIZEOF_VOID_P, CMAKE_SYSTEM_NAME, CMAKE_CROSSCOMPILING...), one
# line, in a fixed order: what platform_facts_test.cmake compares.
include(${PLATFORM})
set(facts)
foreach(fact X86_32 X86_64 X86 AARCH64 ARM32 WINDOWS LINUX HAS_MPFR CROSS_COMPILED RUNS_ITS_PROGRAMS
        SANITIZED)
  if(QUORVANEL_${fact})
    list(APPEND facts ${fact})
  endif()
endforeach()
list(JOIN facts " " facts)
message("facts: ${facts} | launcher '${QUORVANEL_TEST_LAUNCHER}'")
