# The release archives of a Linux build, both made by `cpack --preset linux-ARCH` into package/:
# - quorvanel-lv2-VERSION-linux-ARCH.zip: the bundle quorvanel.lv2/ alone, with its README and the
#   licence inside it, as LV2 device hosts take an upload of one bundle;
# - quorvanel-VERSION-linux-ARCH.tar.gz: in a folder of that name, the tool in bin/, the module it
#   loads in lib/ (where the installed tool looks), the bundle in lib/lv2/, a README and the
#   licence, laid out as `cmake --install` lays out a prefix.
# ARCH is the target's processor (armhf for 32-bit ARM, as Debian names the hard-float ABI); each
# README states the oldest glibc its binaries need.
string(TOLOWER "${CMAKE_SYSTEM_PROCESSOR}" QUORVANEL_PACKAGE_ARCH)
if(QUORVANEL_ARM32)
  set(QUORVANEL_PACKAGE_ARCH armhf)
elseif(QUORVANEL_PACKAGE_ARCH MATCHES "^(amd64|x64)$")
  set(QUORVANEL_PACKAGE_ARCH x86_64)
elseif(QUORVANEL_PACKAGE_ARCH STREQUAL "arm64")
  set(QUORVANEL_PACKAGE_ARCH aarch64)
endif()
set(QUORVANEL_LV2_ARCHIVE_NAME quorvanel-lv2-${PROJECT_VERSION}-linux-${QUORVANEL_PACKAGE_ARCH})
set(QUORVANEL_TOOL_ARCHIVE_NAME quorvanel-${PROJECT_VERSION}-linux-${QUORVANEL_PACKAGE_ARCH})

# The READMEs name the glibc version their binaries need, read from the built binaries, so they
# are written after them.
set(QUORVANEL_PACKAGE_TEXT_DIR ${CMAKE_BINARY_DIR}/packaging/linux)
set(QUORVANEL_LV2_ARCHIVE_README ${QUORVANEL_PACKAGE_TEXT_DIR}/lv2/README.txt)
set(QUORVANEL_TOOL_ARCHIVE_README ${QUORVANEL_PACKAGE_TEXT_DIR}/tool/README.txt)
# quorvanel_package_readme(OUTPUT TEMPLATE TARGET...): TEMPLATE with the version, the processor
# and the glibc needs of the TARGETs' binaries filled in.
function(quorvanel_package_readme output template)
  set(binaries)
  foreach(target IN LISTS ARGN)
    list(APPEND binaries $<TARGET_FILE:${target}>)
  endforeach()
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DREADELF=${CMAKE_READELF} "-DBINARIES=${binaries}"
            -DTEMPLATE=${template} -DOUTPUT=${output} -DVERSION=${PROJECT_VERSION}
            -DARCH=${QUORVANEL_PACKAGE_ARCH} -P ${CMAKE_SOURCE_DIR}/cmake/write_package_readme.cmake
    DEPENDS ${template} ${CMAKE_SOURCE_DIR}/cmake/write_package_readme.cmake ${ARGN}
    COMMENT "Writing ${output}"
    VERBATIM)
endfunction()
quorvanel_package_readme(${QUORVANEL_LV2_ARCHIVE_README}
                         ${CMAKE_SOURCE_DIR}/packaging/README-linux-lv2.txt quorvanel_lv2)
quorvanel_package_readme(${QUORVANEL_TOOL_ARCHIVE_README}
                         ${CMAKE_SOURCE_DIR}/packaging/README-linux.txt
                         quorvanel_tool quorvanel quorvanel_lv2)
add_custom_target(quorvanel_package_readmes ALL
                  DEPENDS ${QUORVANEL_LV2_ARCHIVE_README} ${QUORVANEL_TOOL_ARCHIVE_README})

# Installed only when named: a plain `cmake --install` lays out the prefix without them.
install(TARGETS quorvanel_lv2 LIBRARY DESTINATION quorvanel.lv2 COMPONENT lv2_archive
        EXCLUDE_FROM_ALL)
install(FILES ${QUORVANEL_LV2_TTL_FILES} ${QUORVANEL_LV2_ARCHIVE_README}
        DESTINATION quorvanel.lv2 COMPONENT lv2_archive EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION quorvanel.lv2 RENAME LICENSE.txt
        COMPONENT lv2_archive EXCLUDE_FROM_ALL)
install(FILES ${QUORVANEL_TOOL_ARCHIVE_README} DESTINATION . COMPONENT tool_archive
        EXCLUDE_FROM_ALL)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt COMPONENT tool_archive
        EXCLUDE_FROM_ALL)

# Each generator packs its archive's components (cmake/linux_cpack_options.cmake picks them).
set(CPACK_GENERATOR ZIP TGZ)
set(CPACK_PACKAGE_NAME quorvanel)
set(CPACK_PACKAGE_VENDOR "The Quorvanel developers")
set(CPACK_STRIP_FILES ON)
set(CPACK_QUORVANEL_LV2_ARCHIVE_NAME ${QUORVANEL_LV2_ARCHIVE_NAME})
set(CPACK_QUORVANEL_LV2_ARCHIVE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};lv2_archive;/")
set(CPACK_QUORVANEL_TOOL_ARCHIVE_NAME ${QUORVANEL_TOOL_ARCHIVE_NAME})
set(CPACK_QUORVANEL_TOOL_ARCHIVE_PROJECTS
    "${CMAKE_BINARY_DIR};${PROJECT_NAME};tool;/"
    "${CMAKE_BINARY_DIR};${PROJECT_NAME};lv2;/"
    "${CMAKE_BINARY_DIR};${PROJECT_NAME};tool_archive;/")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_SOURCE_DIR}/cmake/linux_cpack_options.cmake)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
include(CPack)
