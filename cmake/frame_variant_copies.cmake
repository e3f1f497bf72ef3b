# Test copies of the library, one per variant of the frame that this build has, each in a folder
# of its own under the library's name: bin/variants/SET/libquorvanel.so or quorvanel.dll. Each
# compiles the frame's choice with its variant forced and shares every other object with the
# library (cmake/module_objects.cmake). The shipped library chooses its variant from the processor
# alone and reads no environment; a test runs a variant by loading its copy (QUORVANEL_TEST_MODULE,
# which the tests' loaders honour).
#
# The 32-bit build has no AVX-512 variant: its avx512 copy refuses on every processor, and its
# tests are always skipped, which shows the refusal.
if(QUORVANEL_AARCH64)
  set(QUORVANEL_FRAME_VARIANTS neon)
elseif(QUORVANEL_ARM32)
  set(QUORVANEL_FRAME_VARIANTS vfp)
elseif(QUORVANEL_X86)
  set(QUORVANEL_FRAME_VARIANTS sse2 sse41 avx2 avx512)
else()
  message(FATAL_ERROR "no frame variants are known for the processor ${CMAKE_SYSTEM_PROCESSOR}")
endif()

foreach(variant IN LISTS QUORVANEL_FRAME_VARIANTS)
  set(target quorvanel_frame_${variant})
  quorvanel_module_objects(quorvanel_frame_choice_${variant} LIBRARY_ONLY
                           SOURCES ${CMAKE_SOURCE_DIR}/dsp/frame_choice.cpp
                           DEFINITIONS QUORVANEL_FORCED_FRAME=${variant})
  add_library(${target} SHARED)
  quorvanel_library(${target} ${variant})
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME quorvanel
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/variants/${variant}
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin/variants/${variant})
endforeach()
