# Compile options shared by every target of the project.

set(QUORVANEL_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Werror)

# Signal values must round to double at every operation: no x87 extended precision and no
# contraction into fused multiply-adds.
set(QUORVANEL_FLOAT_OPTIONS -ffp-contract=off)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "i686|x86" AND WIN32)
  list(APPEND QUORVANEL_FLOAT_OPTIONS -msse2 -mfpmath=sse)
endif()

function(quorvanel_warnings target)
  target_compile_options(${target} PRIVATE ${QUORVANEL_WARNINGS})
  target_compile_options(${target} PRIVATE ${QUORVANEL_FLOAT_OPTIONS})
endfunction()

# A 32-bit Windows host may call with a stack aligned to 4 bytes only: the module's functions
# realign it where they need more.
set(QUORVANEL_ABI_OPTIONS)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "i686|x86" AND WIN32)
  list(APPEND QUORVANEL_ABI_OPTIONS -mstackrealign)
endif()

# The module itself: standard library only, exported names visible, nothing else.
function(quorvanel_module_options target)
  quorvanel_warnings(${target})
  target_compile_options(${target} PRIVATE ${QUORVANEL_ABI_OPTIONS})
  set_target_properties(${target} PROPERTIES
    POSITION_INDEPENDENT_CODE ON
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
endfunction()

# Executables of the 32-bit Windows build link the runtimes in, so Wine needs nothing beside them.
function(quorvanel_executable_options target)
  quorvanel_warnings(${target})
  if(WIN32)
    target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++)
  endif()
endfunction()
