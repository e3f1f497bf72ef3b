# Compile options shared by every target of the project.

set(QUORVANEL_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion -Werror)

# Signal values must round to double at every operation: no x87 extended precision and no
# contraction into fused multiply-adds.
set(QUORVANEL_FLOAT_OPTIONS -ffp-contract=off)
if(QUORVANEL_X86_32)
  list(APPEND QUORVANEL_FLOAT_OPTIONS -msse2 -mfpmath=sse)
endif()

# The frame's variants (dsp/frame_*.cpp) compile the same scalar code for each instruction set and
# let the compiler vectorize its loops; every lane must compute what the scalar code does, bit for
# bit, in every build. What keeps the bits:
# - -ffp-contract=off (above, for every file): no multiply and add fused into one rounding, which
#   wider sets offer (AVX-512 implies FMA under clang; the variants never ask for -mfma).
# - No -ffast-math, -fassociative-math or -freciprocal-math: sums and products stay in the order of
#   the formulas, and a division stays a division, whose lanes round exactly as the scalar one.
# - -fno-trapping-math: the compiler may evaluate both arms of a selection and operations the
#   scalar code would skip (a division in a lane that is then discarded, the clamps of the integer
#   conversions as blends), which vectorizes the loops. It changes no value, only which floating-
#   point exceptions may be raised; the module masks every exception and gives the host its own
#   flags back (module/floating_point_scope.h), so nothing raised inside can be seen or trap.
#   IEEE values, signed zeros, NaNs and the rounding mode are honoured as without it.
# - -ftree-loop-vectorize -fvect-cost-model=dynamic (g++): at -O2 g++ vectorizes only loops of a
#   fixed count; these let it weigh the frame's loops, whose count is the block's.
set(QUORVANEL_FRAME_OPTIONS -fno-trapping-math)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND QUORVANEL_FRAME_OPTIONS -ftree-loop-vectorize -fvect-cost-model=dynamic)
endif()

# 32-bit Linux: 64-bit off_t, stat and seeks in every file of the project (the tool's renders,
# the test support's and the validator's files), so that no file past 2 GiB fails and no two
# translation units disagree on the size of an off_t.
if(QUORVANEL_LINUX_32)
  add_compile_definitions(_FILE_OFFSET_BITS=64)
endif()

function(quorvanel_warnings target)
  target_compile_options(${target} PRIVATE ${QUORVANEL_WARNINGS})
  target_compile_options(${target} PRIVATE ${QUORVANEL_FLOAT_OPTIONS})
endfunction()

# A 32-bit Windows host may call with a stack aligned to 4 bytes only: the module's functions
# realign it where they need more.
set(QUORVANEL_ABI_OPTIONS)
if(QUORVANEL_X86_32 AND QUORVANEL_WINDOWS)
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
  quorvanel_old_glibc(${target})
  if(QUORVANEL_WINDOWS)
    target_link_options(${target} PRIVATE -static -static-libgcc -static-libstdc++)
  endif()
endfunction()

# The release builds link their stand-ins for a newer glibc into each program and library
# (packaging/old_glibc.cpp).
function(quorvanel_old_glibc target)
  if(QUORVANEL_OLD_GLIBC)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:quorvanel_old_glibc>)
  endif()
endfunction()

# A shipped Linux binary links libstdc++ and libgcc into itself and keeps their symbols hidden: it
# needs neither on the system it runs on, and a host's own copies do not bind to its, nor its to
# theirs. --gc-sections drops the parts of the runtime that nothing calls, and with them the newer
# glibc functions they would need (std::random_device's arc4random, glibc 2.36).
function(quorvanel_shipped_runtime target)
  quorvanel_old_glibc(${target})
  if(QUORVANEL_STATIC_CXX_RUNTIME AND QUORVANEL_LINUX)
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc -Wl,--exclude-libs,ALL
                        -Wl,--gc-sections)
  endif()
endfunction()
