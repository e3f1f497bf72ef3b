# Read by cpack for each generator of a Linux build: the zip is the LV2 bundle alone, at the top of
# the archive; the tarball is the tool's prefix, in a folder named as the archive.
if(CPACK_GENERATOR STREQUAL "ZIP")
  set(CPACK_PACKAGE_FILE_NAME ${CPACK_QUORVANEL_LV2_ARCHIVE_NAME})
  set(CPACK_INSTALL_CMAKE_PROJECTS ${CPACK_QUORVANEL_LV2_ARCHIVE_PROJECTS})
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
elseif(CPACK_GENERATOR STREQUAL "TGZ")
  set(CPACK_PACKAGE_FILE_NAME ${CPACK_QUORVANEL_TOOL_ARCHIVE_NAME})
  set(CPACK_INSTALL_CMAKE_PROJECTS ${CPACK_QUORVANEL_TOOL_ARCHIVE_PROJECTS})
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
else()
  message(FATAL_ERROR "quorvanel's Linux archives are a ZIP and a TGZ, not ${CPACK_GENERATOR}")
endif()
