# The armhf release build: the armhf cross build's compiler and options, linked against a Debian
# 11 armhf root (bullseye-sysroot.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/arm-linux-gnueabihf.cmake)
set(QUORVANEL_SYSROOT_ARCH armhf)
set(QUORVANEL_SYSROOT_TRIPLET arm-linux-gnueabihf)
set(QUORVANEL_GLIBC_BASELINE GLIBC_2.4)
include(${CMAKE_CURRENT_LIST_DIR}/bullseye-sysroot.cmake)
