# Cross-compiling for 64-bit ARM Linux with Debian's cross compiler, against the arm64 libraries of
# Debian's multiarch (/usr/lib/aarch64-linux-gnu); the tests run under qemu's user-mode emulator.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# GCC fuses multiplies and adds on AArch64 in its GNU language modes; the project's targets forbid
# it (cmake/compile_options.cmake), and this covers what it builds from elsewhere (GoogleTest) too.
set(CMAKE_C_FLAGS_INIT -ffp-contract=off)
set(CMAKE_CXX_FLAGS_INIT -ffp-contract=off)

# The programs run on the arm64 C library of the multiarch (libc6:arm64), whose loader is
# /lib/ld-linux-aarch64.so.1 as on an ARM machine. Not with -L /usr/aarch64-linux-gnu: the cross
# compiler's copy of the C library there is another build than the multiarch one, and with the
# two mixed a program hangs as it starts its first thread.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)

# Programs are the build machine's; libraries, headers and package files are arm64's alone.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /lib/x86_64-linux-gnu)

# pkg-config reads the arm64 package files and the architecture-independent ones, never the build
# machine's: without this it finds the x86-64 libsndfile and links it into arm64 programs.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
