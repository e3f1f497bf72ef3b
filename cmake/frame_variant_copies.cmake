# Test copies of the library, one per variant of the frame that this build has, each in a folder
# of its own under the library's name: bin/variants/SET/libquorvanel.so or quorvanel.dll. The
# shipped library chooses its variant from the processor alone and reads no environment; a test
# runs a variant by loading its copy (QUORVANEL_TEST_MODULE, which the tests' loaders honour).
#
# The 32-bit build has no AVX-512 variant: its avx512 copy refuses on every processor, and its
# tests are always skipped, which shows the refusal.
if(CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
  set(QUORVANEL_FRAME_VARIANTS neon)
else()
  set(QUORVANEL_FRAME_VARIANTS sse2 sse41 avx2 avx512)
endif()
set(QUORVANEL_FRAME_VARIANT_ENUM_neon Neon)
set(QUORVANEL_FRAME_VARIANT_ENUM_sse2 Sse2)
set(QUORVANEL_FRAME_VARIANT_ENUM_sse41 Sse41)
set(QUORVANEL_FRAME_VARIANT_ENUM_avx2 Avx2)
set(QUORVANEL_FRAME_VARIANT_ENUM_avx512 Avx512)

foreach(variant IN LISTS QUORVANEL_FRAME_VARIANTS)
  set(target quorvanel_frame_${variant})
  add_library(${target} SHARED)
  quorvanel_library(${target} ${QUORVANEL_FRAME_VARIANT_ENUM_${variant}})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME quorvanel
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/variants/${variant}
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/variants/${variant})
endforeach()
