# Included by the release toolchains (release-ARCH.cmake), with QUORVANEL_SYSROOT_ARCH (x86_64,
# aarch64, armhf), QUORVANEL_SYSROOT_TRIPLET and QUORVANEL_GLIBC_BASELINE (the architecture's
# first glibc symbol version) set: the programs link against the Debian 11
# (bullseye, glibc 2.31) root that scripts/make-sysroot.sh ARCH makes in build/sysroots/ARCH,
# with Debian 12's compiler, so that they need no newer glibc than that root's and run on every
# system at least as old as their version needs say.
#
# The module's sources compile as in the other builds, with the compiler's own headers and
# options, so that its code is the same instruction for instruction
# (scripts/check-release-objects.sh compares it); the link changes, and the host side's compile
# reads the root's headers (CMakeLists.txt).
get_filename_component(QUORVANEL_SYSROOT
                       "${CMAKE_CURRENT_LIST_DIR}/../../build/sysroots/${QUORVANEL_SYSROOT_ARCH}"
                       ABSOLUTE)
set(sysroot_lib "${QUORVANEL_SYSROOT}/usr/lib/${QUORVANEL_SYSROOT_TRIPLET}")
# GCC 10's libgcc.a and libgcc_eh.a: GCC 12's unwinder finds a frame's tables with
# _dl_find_object (glibc 2.35); GCC 10's with dl_iterate_phdr, which every glibc has.
set(sysroot_libgcc "${QUORVANEL_SYSROOT}/usr/lib/gcc/${QUORVANEL_SYSROOT_TRIPLET}/10")
if(NOT EXISTS "${sysroot_lib}/libc_nonshared.a" OR NOT EXISTS "${sysroot_libgcc}/libgcc_eh.a")
  message(FATAL_ERROR "${QUORVANEL_SYSROOT}: no Debian 11 root to link against; "
                      "make it with scripts/make-sysroot.sh ${QUORVANEL_SYSROOT_ARCH} (as root)")
endif()
# That folder comes before the compiler's own in the search, so it must hold no C++ runtime: the
# programs take GCC 12's libstdc++.a, for C++20.
if(EXISTS "${sysroot_libgcc}/libstdc++.a" OR EXISTS "${sysroot_libgcc}/libstdc++.so")
  message(FATAL_ERROR "${sysroot_libgcc}: holds GCC 10's C++ runtime, which would replace GCC 12's")
endif()

# Every link:
# - --sysroot, so that the root's linker scripts (libc.so, libm.so) name the root's files;
# - -B at the root's start files (Scrt1.o, crti.o): without it the build machine's link, whose
#   __libc_start_main is glibc 2.34's, and whose static constructors a 2.31 loader never runs;
# - -L at the root's library folders, before the compiler's own: GCC's multiarch folder is not
#   prefixed by --sysroot, and GCC 10's libgcc (above) replaces GCC 12's;
# - the C++ runtime and libgcc linked in (libstdc++ 12 as a shared library needs glibc 2.34);
# - libpthread and libdl, whatever the order: before glibc 2.34 pthread_once, pthread_key_create
#   and dlopen live there, not in libc, and libstdc++.a asks for them after the objects that
#   would make --as-needed keep them;
# - the sections that nothing calls dropped, and with them the newer glibc functions they call
#   (std::random_device's arc4random, glibc 2.36), in every program (the shipped ones have it
#   anyway);
# - the maths functions that glibc 2.29 versioned anew sent to their first versions
#   (packaging/old_glibc.cpp).
set(CMAKE_SYSROOT_LINK "${QUORVANEL_SYSROOT}")
string(JOIN " " sysroot_link_options
       "-B${sysroot_lib}/"
       "-L${sysroot_lib}" "-L${QUORVANEL_SYSROOT}/lib/${QUORVANEL_SYSROOT_TRIPLET}"
       "-L${sysroot_libgcc}"
       -static-libstdc++ -static-libgcc -Wl,--gc-sections
       -Wl,--wrap=pow,--wrap=exp,--wrap=log,--wrap=exp2,--wrap=log2)
set(CMAKE_EXE_LINKER_FLAGS_INIT "${sysroot_link_options}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${sysroot_link_options}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${sysroot_link_options}")
set(CMAKE_CXX_STANDARD_LIBRARIES_INIT
    "-Wl,--push-state,--no-as-needed -lpthread -ldl -Wl,--pop-state")
unset(sysroot_link_options)

# What a link needs below glibc 2.27, in the release build alone (packaging/old_glibc.cpp): the
# oldest version of each symbol the architecture's glibc has.
set(QUORVANEL_OLD_GLIBC ON)

# A cross build's programs that the build runs (the Turtle generator) run under the emulator on the
# root's loader and libraries, as on a Debian 11 machine.
if(CMAKE_CROSSCOMPILING_EMULATOR)
  list(APPEND CMAKE_CROSSCOMPILING_EMULATOR -L "${QUORVANEL_SYSROOT}")
endif()

# Libraries and package files are the root's; headers are found in either (CLI11 and
# nlohmann-json, which only the tool's compile reads, are the build machine's); programs are the
# build machine's.
set(CMAKE_FIND_ROOT_PATH "${QUORVANEL_SYSROOT}")
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${QUORVANEL_SYSROOT}")
set(ENV{PKG_CONFIG_LIBDIR}
    "${sysroot_lib}/pkgconfig:${QUORVANEL_SYSROOT}/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
# The root's /usr/include is a system folder of the compiles that use the root's headers
# (CMakeLists.txt): given again with -I, it would come before the C++ headers' own math.h and
# stdlib.h.
set(ENV{PKG_CONFIG_SYSTEM_INCLUDE_PATH} "${QUORVANEL_SYSROOT}/usr/include")
unset(sysroot_lib)
unset(sysroot_libgcc)
