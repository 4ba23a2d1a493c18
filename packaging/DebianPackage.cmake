# The Debian package, by CPack: `cpack` in the build folder.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# Everything installed but the cache refresh, which dpkg's triggers do.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};Unspecified;/")
set(CPACK_PACKAGE_NAME mirvalto)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MIRVALTO_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "worksheet calculator with exact error positions")
set(CPACK_PACKAGE_DESCRIPTION [[
Mirvalto computes worksheets: texts of assignments and expressions such as
X = 2*sin(PI/4), separated by semicolons. It translates the whole worksheet
in one pass, reports every syntax problem with its character position, and
then evaluates it, listing every variable with its value.

The window (mirvalto) has an editor, the table of results and the message
log; worksheets are kept as plain .mv files in Windows-1251. The console
runner (mirvalto-cli) runs a worksheet without the window, for scripts and
editors, and names each problem as FILE:LINE:COLUMN.

The interface is in Russian.]])
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# cpack reads the time of the package's files from its environment.
set(CPACK_MIRVALTO_SOURCE_DATE_EPOCH ${MIRVALTO_SOURCE_DATE_EPOCH})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/CPackSourceDate.cmake)
# The libraries the programs link, with their versions, from dpkg-shlibdeps;
# beside them what the programs load at run time: the platform plugins, the
# SVG icon plugin and Qt's Russian texts.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
include(CPack)
