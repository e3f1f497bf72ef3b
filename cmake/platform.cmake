# The facts of the platform that the build decides on, each named once here; every conditional of
# the build uses these names, not CMake's own variables. Included after project(), where the
# target's processor and pointer size are known.

# The processor, from the toolchain's CMAKE_SYSTEM_PROCESSOR, spelled exactly: a pattern that
# matched part of a name would take x86_64 for 32-bit x86. A processor no branch knows stops here,
# so that building for a new one is a decision taken in the code and the build, not a fall into
# another's branch.
set(QUORVANEL_X86_32 FALSE)   # 32-bit x86: the Windows DLL
set(QUORVANEL_X86_64 FALSE)   # 64-bit x86
set(QUORVANEL_AARCH64 FALSE)  # 64-bit ARM
set(QUORVANEL_ARM32 FALSE)    # 32-bit ARM, ARMv7-A hard-float (Debian's armhf)
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(i386|i486|i586|i686|x86)$")
  set(QUORVANEL_X86_32 TRUE)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
  set(QUORVANEL_X86_64 TRUE)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64|ARM64)$")
  set(QUORVANEL_AARCH64 TRUE)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(armv7l|armv7|armv7-a|armhf)$")
  set(QUORVANEL_ARM32 TRUE)
else()
  message(FATAL_ERROR "Processor '${CMAKE_SYSTEM_PROCESSOR}': no part of this build knows it "
                      "(known: 32-bit x86, x86_64, aarch64, armv7l)")
endif()
# Either x86: the instruction sets chosen at run time from the processor's features.
if(QUORVANEL_X86_32 OR QUORVANEL_X86_64)
  set(QUORVANEL_X86 TRUE)
else()
  set(QUORVANEL_X86 FALSE)
endif()
# A 64-bit processor name with 32-bit pointers (-m32 on an x86_64 machine) or the reverse would
# get the other processor's options: refused too.
if(QUORVANEL_X86_32 OR QUORVANEL_ARM32)
  set(pointer_size 4)
else()
  set(pointer_size 8)
endif()
if(NOT CMAKE_SIZEOF_VOID_P EQUAL pointer_size)
  message(FATAL_ERROR "Processor '${CMAKE_SYSTEM_PROCESSOR}' with ${CMAKE_SIZEOF_VOID_P}-byte "
                      "pointers: this build expects ${pointer_size}")
endif()
unset(pointer_size)

# The system: the 32-bit Windows DLL that the host loads (built with MinGW-w64, its tests under
# Wine), or Linux (the native library, the tool and the LV2 bundle). Nothing else is built for.
if(CMAKE_SYSTEM_NAME STREQUAL "Windows")
  set(QUORVANEL_WINDOWS TRUE)
  set(QUORVANEL_LINUX FALSE)
elseif(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  set(QUORVANEL_WINDOWS FALSE)
  set(QUORVANEL_LINUX TRUE)
else()
  message(FATAL_ERROR "System '${CMAKE_SYSTEM_NAME}': this build knows Linux and Windows only")
endif()
if(QUORVANEL_ARM32 AND NOT QUORVANEL_LINUX)
  message(FATAL_ERROR "System '${CMAKE_SYSTEM_NAME}' on 32-bit ARM: this build knows armhf Linux "
                      "only")
endif()

# A 32-bit Linux build: its files' offsets and sizes must still be 64-bit (a render past 2 GiB),
# so everything that handles files is compiled with glibc's 64-bit file interfaces.
if(QUORVANEL_LINUX AND CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(QUORVANEL_LINUX_32 TRUE)
else()
  set(QUORVANEL_LINUX_32 FALSE)
endif()

# MPFR and GMP, the tests' references of higher precision and the table generators' arithmetic:
# Debian's packages on Linux (the arm64 or armhf multiarch's when cross-compiling); the MinGW build
# has none, and its tests use the committed files of expected values instead.
set(QUORVANEL_HAS_MPFR ${QUORVANEL_LINUX})

# Cross-compiled: the target is another machine than the build's, so the build machine's libraries
# do not link into its programs (GoogleTest is built from its source) and its programs run through
# QUORVANEL_TEST_LAUNCHER (wine, qemu-aarch64, qemu-arm), more slowly.
if(CMAKE_CROSSCOMPILING)
  set(QUORVANEL_CROSS_COMPILED TRUE)
  set(QUORVANEL_RUNS_ITS_PROGRAMS FALSE)
  set(QUORVANEL_TEST_LAUNCHER ${CMAKE_CROSSCOMPILING_EMULATOR})
  if(NOT QUORVANEL_TEST_LAUNCHER)
    message(FATAL_ERROR "Cross-compiling without CMAKE_CROSSCOMPILING_EMULATOR: the tests need one")
  endif()
else()
  # The build machine runs what it builds, and the build machine's programs (a shell, strace,
  # jalv) run beside them. The native build writes the renders, pitch values and Turtle files that
  # the cross builds compare with theirs.
  set(QUORVANEL_CROSS_COMPILED FALSE)
  set(QUORVANEL_RUNS_ITS_PROGRAMS TRUE)
  set(QUORVANEL_TEST_LAUNCHER "")
endif()

# The build's name in the cross builds' test names and the archives' names: win32 under Wine,
# aarch64 and armhf under qemu.
if(QUORVANEL_WINDOWS)
  set(QUORVANEL_CROSS_NAME win32)
elseif(QUORVANEL_ARM32)
  set(QUORVANEL_CROSS_NAME armhf)
else()
  set(QUORVANEL_CROSS_NAME ${CMAKE_SYSTEM_PROCESSOR})
endif()

# Under a sanitizer (the sanitize, tsan and fuzz presets), whose instrumented code is slower and
# whose -O0 emits inline functions out of line.
if(CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  set(QUORVANEL_SANITIZED TRUE)
else()
  set(QUORVANEL_SANITIZED FALSE)
endif()
