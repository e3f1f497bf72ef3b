# The release archive of the Win32 build: quorvanel-VERSION-win32.zip with the DLL, the text for
# the person who installs it and the licence, all at the top of the archive; the two texts with
# Windows line ends.
configure_file(${CMAKE_SOURCE_DIR}/packaging/README.txt ${CMAKE_BINARY_DIR}/packaging/README.txt
               @ONLY NEWLINE_STYLE CRLF)
configure_file(${CMAKE_SOURCE_DIR}/LICENSE ${CMAKE_BINARY_DIR}/packaging/LICENSE.txt
               @ONLY NEWLINE_STYLE CRLF)
install(TARGETS quorvanel RUNTIME DESTINATION . COMPONENT module)
install(FILES ${CMAKE_BINARY_DIR}/packaging/README.txt ${CMAKE_BINARY_DIR}/packaging/LICENSE.txt
        DESTINATION . COMPONENT module)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME quorvanel)
set(CPACK_PACKAGE_VENDOR "The Quorvanel developers")
set(CPACK_PACKAGE_FILE_NAME quorvanel-${PROJECT_VERSION}-win32)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
# The module component alone, whatever else the project installs.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};module;/")
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/package)
include(CPack)
