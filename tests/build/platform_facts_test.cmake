# cmake -DPLATFORM=cmake/platform.cmake -P platform_facts_test.cmake: the platform facts of each
# toolchain in the table below, from the file the build includes. A row's processor must be matched
# exactly (x86_64 is not 32-bit x86), and a processor, pointer size or system that no branch of the
# build knows must stop the configuration with its name.
#
# Each row: processor | pointer size | system | emulator ("-": not cross-compiled) | compiler
# flags | the facts expected, or "refused: TEXT" with the text that the error must contain.
set(rows
  "i686|4|Windows|wine|-|X86_32 X86 WINDOWS CROSS_COMPILED | launcher 'wine'"
  "x86|4|Windows|wine|-|X86_32 X86 WINDOWS CROSS_COMPILED | launcher 'wine'"
  "x86_64|8|Linux|-|-|X86_64 X86 LINUX HAS_MPFR RUNS_ITS_PROGRAMS | launcher ''"
  "x86_64|8|Linux|-|-fsanitize=thread|X86_64 X86 LINUX HAS_MPFR RUNS_ITS_PROGRAMS SANITIZED | launcher ''"
  "AMD64|8|Windows|-|-|X86_64 X86 WINDOWS RUNS_ITS_PROGRAMS | launcher ''"
  "aarch64|8|Linux|qemu-aarch64|-|AARCH64 LINUX HAS_MPFR CROSS_COMPILED | launcher 'qemu-aarch64'"
  "arm64|8|Linux|-|-|AARCH64 LINUX HAS_MPFR RUNS_ITS_PROGRAMS | launcher ''"
  "armv7l|4|Linux|qemu-arm|-|ARM32 LINUX HAS_MPFR CROSS_COMPILED | launcher 'qemu-arm'"
  "armv7l|4|Linux|-|-|ARM32 LINUX HAS_MPFR RUNS_ITS_PROGRAMS | launcher ''"
  "armhf|4|Linux|qemu-arm|-|ARM32 LINUX HAS_MPFR CROSS_COMPILED | launcher 'qemu-arm'"
  "arm|4|Linux|qemu-arm|-|refused: Processor 'arm': no part of this build knows it"
  "armv6l|4|Linux|qemu-arm|-|refused: Processor 'armv6l': no part of this build knows it"
  "armv7l|8|Linux|-|-|refused: Processor 'armv7l' with 8-byte pointers"
  "armv7l|4|Windows|-|-|refused: System 'Windows'"
  "riscv64|8|Linux|qemu-riscv64|-|refused: Processor 'riscv64': no part of this build knows it"
  "x86_64|4|Linux|-|-|refused: Processor 'x86_64' with 4-byte pointers"
  "i686|8|Linux|-|-|refused: Processor 'i686' with 8-byte pointers"
  "aarch64|4|Linux|-|-|refused: Processor 'aarch64' with 4-byte pointers"
  "x86_64|8|Darwin|-|-|refused: System 'Darwin'"
  "aarch64|8|Linux|-|-|AARCH64 LINUX HAS_MPFR RUNS_ITS_PROGRAMS | launcher ''")
# The last field may hold "|": the first five split off, the rest kept whole.
set(failures 0)
foreach(row IN LISTS rows)
  string(REGEX MATCH "^([^|]*)\\|([^|]*)\\|([^|]*)\\|([^|]*)\\|([^|]*)\\|(.*)$" parts "${row}")
  set(arguments -DPLATFORM=${PLATFORM} -DCMAKE_SYSTEM_PROCESSOR=${CMAKE_MATCH_1}
                -DCMAKE_SIZEOF_VOID_P=${CMAKE_MATCH_2} -DCMAKE_SYSTEM_NAME=${CMAKE_MATCH_3})
  if(NOT CMAKE_MATCH_4 STREQUAL "-")
    list(APPEND arguments -DCMAKE_CROSSCOMPILING=TRUE -DCMAKE_CROSSCOMPILING_EMULATOR=${CMAKE_MATCH_4})
  endif()
  if(NOT CMAKE_MATCH_5 STREQUAL "-")
    list(APPEND arguments -DCMAKE_CXX_FLAGS=${CMAKE_MATCH_5})
  endif()
  set(expected "${CMAKE_MATCH_6}")
  execute_process(COMMAND ${CMAKE_COMMAND} ${arguments} -P ${CMAKE_CURRENT_LIST_DIR}/platform_probe.cmake
                  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
  string(REGEX REPLACE "[ \n]+" " " output "${output}")
  string(STRIP "${output}" output)
  if(expected MATCHES "^refused: (.*)$")
    string(FIND "${output}" "${CMAKE_MATCH_1}" at)
    if(status EQUAL 0 OR at EQUAL -1)
      message(SEND_ERROR "${row}: not refused naming it (status ${status}): ${output}")
      math(EXPR failures "${failures} + 1")
    endif()
  elseif(NOT status EQUAL 0 OR NOT output STREQUAL "facts: ${expected}")
    message(SEND_ERROR "${row}: got (status ${status}) '${output}'")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
list(LENGTH rows count)
message("${failures} of ${count} toolchains wrong")
