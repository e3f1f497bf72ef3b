# The aarch64 release build: the aarch64 cross build's compiler and options, linked against a
# Debian 11 arm64 root (bullseye-sysroot.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/aarch64-linux-gnu.cmake)
set(QUORVANEL_SYSROOT_ARCH aarch64)
set(QUORVANEL_SYSROOT_TRIPLET aarch64-linux-gnu)
set(QUORVANEL_GLIBC_BASELINE GLIBC_2.17)
include(${CMAKE_CURRENT_LIST_DIR}/bullseye-sysroot.cmake)
