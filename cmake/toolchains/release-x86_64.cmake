# The x86-64 release build: Debian 12's g++, linked against a Debian 11 root
# (bullseye-sysroot.cmake). Not a cross build: the build machine runs what it builds.
set(CMAKE_CXX_COMPILER g++)
set(QUORVANEL_SYSROOT_ARCH x86_64)
set(QUORVANEL_SYSROOT_TRIPLET x86_64-linux-gnu)
set(QUORVANEL_GLIBC_BASELINE GLIBC_2.2.5)
include(${CMAKE_CURRENT_LIST_DIR}/bullseye-sysroot.cmake)
