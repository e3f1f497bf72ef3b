# Cross-compiling for 32-bit ARM Linux, hard-float (Debian's armhf), with Debian's cross compiler,
# against the armhf libraries of Debian's multiarch (/usr/lib/arm-linux-gnueabihf); the tests run
# under qemu's user-mode emulator.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(CMAKE_LIBRARY_ARCHITECTURE arm-linux-gnueabihf)

set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)

# Debian's armhf baseline, spelled out rather than taken from the compiler's defaults: ARMv7-A with
# the VFPv3-D16 unit (sixteen double registers, no Advanced SIMD assumed), doubles passed in its
# registers. No fused multiply-add (VFPv3 has none, and VFPv4's must not be contracted into the
# signal either), for what it builds from elsewhere (GoogleTest) as well as the project's targets.
set(QUORVANEL_ARM32_TARGET_OPTIONS "-march=armv7-a -mfpu=vfpv3-d16 -mfloat-abi=hard -ffp-contract=off")
set(CMAKE_C_FLAGS_INIT "${QUORVANEL_ARM32_TARGET_OPTIONS}")
set(CMAKE_CXX_FLAGS_INIT "${QUORVANEL_ARM32_TARGET_OPTIONS}")

# The programs run on the armhf C library of the multiarch (libc6:armhf), whose loader is
# /lib/ld-linux-armhf.so.3 as on an ARM machine, for the same reason as in the aarch64 build: the
# cross compiler's own copy under /usr/arm-linux-gnueabihf is another build of it. The emulated
# core is qemu's Cortex-R5F, the one it has with a VFPv3-D16 unit and no Advanced SIMD, so that an
# instruction beyond the baseline (a NEON one, a register above D15), in the build's code or in a
# library it loads, stops the test with SIGILL instead of passing on qemu's default core, which
# has every extension.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -cpu cortex-r5f)

# Programs are the build machine's; libraries, headers and package files are armhf's alone.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /lib/x86_64-linux-gnu)

# pkg-config reads the armhf package files and the architecture-independent ones, never the build
# machine's.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/arm-linux-gnueabihf/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
