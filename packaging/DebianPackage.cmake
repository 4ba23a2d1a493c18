# The Debian packages, by CPack: `cpack` in the build folder makes
# mirvalto-cli (component cli) and, with the window built, mirvalto
# (component window).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# A package for each component; the cache refresh is in neither, dpkg's
# triggers do it.
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL cli)
if(MIRVALTO_WINDOW)
  list(APPEND CPACK_COMPONENTS_ALL window)
endif()
set(CPACK_PACKAGE_NAME mirvalto)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MIRVALTO_MAINTAINER}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# cpack reads the time of the packages' files from its environment.
set(CPACK_MIRVALTO_SOURCE_DATE_EPOCH ${MIRVALTO_SOURCE_DATE_EPOCH})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/CPackSourceDate.cmake)
# The libraries each program links, with their versions, from dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# Each description's first line is the package's summary.
set(worksheets [[
Mirvalto computes worksheets: texts of assignments and expressions such as
X = 2*sin(PI/4), separated by semicolons. It translates the whole worksheet
in one pass, reports every syntax problem with its character position, and
then evaluates it, listing every variable with its value.]])

set(CPACK_DEBIAN_CLI_PACKAGE_NAME mirvalto-cli)
string(CONCAT CPACK_DEBIAN_CLI_DESCRIPTION "run Mirvalto worksheets from the command line\n" "${worksheets}\n" [[

mirvalto-cli runs a worksheet without a window, for scripts and editors:
each variable goes to standard output on a line of its own, and each
problem to standard error as FILE:LINE:COLUMN, as compilers write it. It
needs no graphical libraries; the window is in the mirvalto package.

Its messages are in Russian.]])

set(CPACK_DEBIAN_WINDOW_PACKAGE_NAME mirvalto)
string(CONCAT CPACK_DEBIAN_WINDOW_DESCRIPTION "worksheet calculator with exact error positions\n" "${worksheets}\n" [[

The window (mirvalto) has an editor, the table of results and the message
log; worksheets are kept as plain .mv files in Windows-1251. The console
runner, for scripts and editors, is in the mirvalto-cli package.

The interface is in Russian.]])
# Beside the libraries it links, what the window loads at run time: the
# platform plugins, the SVG icon plugin and Qt's Russian texts. It shares
# nothing with the runner at run time, but its manual page points to it.
set(CPACK_DEBIAN_WINDOW_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6, qt6-translations-l10n")
set(CPACK_DEBIAN_WINDOW_PACKAGE_RECOMMENDS "mirvalto-cli, xdg-utils")
include(CPack)
