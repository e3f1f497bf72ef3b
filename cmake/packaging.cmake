# The release archive of the Win32 build: quorvanel-VERSION-win32.zip with the DLL, the text for
# the person who installs it, and the licence, all at the top of the archive.
install(TARGETS quorvanel RUNTIME DESTINATION . COMPONENT module)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/README.txt DESTINATION . COMPONENT module)
install(FILES ${CMAKE_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt COMPONENT module)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME quorvanel)
set(CPACK_PACKAGE_VENDOR "The Quorvanel developers")
set(CPACK_PACKAGE_FILE_NAME quorvanel-${PROJECT_VERSION}-win32)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_ARCHIVE_COMPONENT_INSTALL OFF)
set(CPACK_COMPONENTS_ALL module)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
include(CPack)
