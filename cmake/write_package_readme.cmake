# cmake -DREADELF=... -DBINARIES=a;b -DTEMPLATE=... -DOUTPUT=... -DVERSION=... -DARCH=... -P this:
# writes TEMPLATE to OUTPUT with @VERSION@, @ARCH@, @SYSTEM@ (the word size and processor) and
# @GLIBC@, the highest GLIBC_x.y symbol version that any of the BINARIES needs (from their
# version-needs sections, which the dynamic loader checks), filled in.
set(GLIBC "")
foreach(binary IN LISTS BINARIES)
  execute_process(COMMAND ${READELF} --version-info --wide ${binary} OUTPUT_VARIABLE info
                  COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "Name: GLIBC_[0-9]+\\.[0-9]+(\\.[0-9]+)?" needs "${info}")
  foreach(need IN LISTS needs)
    string(REPLACE "Name: GLIBC_" "" need "${need}")
    if(GLIBC STREQUAL "" OR need VERSION_GREATER GLIBC)
      set(GLIBC ${need})
    endif()
  endforeach()
endforeach()
if(GLIBC STREQUAL "")
  message(FATAL_ERROR "no GLIBC symbol version needed by ${BINARIES}")
endif()
# The system the binaries run on, said as their README begins to say it.
if(ARCH STREQUAL "armhf")
  set(SYSTEM "A 32-bit Linux on an ARMv7 processor or later (armhf, hard-float)")
else()
  set(SYSTEM "A 64-bit Linux on an ${ARCH} processor")
endif()
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
