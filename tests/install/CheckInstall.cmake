# Installs the build into a fresh folder and checks that the desktop install
# is complete and known to the desktop's caches at once; with WINDOW off, that
# the runner's files are all there and none of the window's:
# cmake -DBUILD=<build folder> -DPREFIX=<folder> -DWINDOW=ON|OFF -P CheckInstall.cmake
include(${CMAKE_CURRENT_LIST_DIR}/InstalledFiles.cmake)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
require_installed_files(${PREFIX} ${runner_files})
if(NOT WINDOW)
  foreach(file ${window_files})
    if(EXISTS ${PREFIX}/${file})
      message(FATAL_ERROR "a build without the window installs ${file}")
    endif()
  endforeach()
  return()
endif()
require_installed_files(${PREFIX} ${window_files})
require_valid_desktop_files(${PREFIX})

file(READ ${PREFIX}/share/mime/packages/mirvalto.xml mime)
if(NOT mime MATCHES "type=\"text/x-mirvalto-worksheet\"" OR NOT mime MATCHES "sub-class-of type=\"text/plain\""
   OR NOT mime MATCHES "pattern=\"\\*\\.mv\"")
  message(FATAL_ERROR "the MIME type does not describe *.mv worksheets")
endif()
file(READ ${PREFIX}/share/applications/mirvalto.desktop entry)
if(NOT entry MATCHES "MimeType=text/x-mirvalto-worksheet;" OR NOT entry MATCHES "Exec=mirvalto %f")
  message(FATAL_ERROR "the desktop entry does not open worksheets")
endif()

# A worksheet in the prefix resolves to the worksheet type through the MIME
# database the install refreshed (GLib reads only the refreshed caches), with
# the prefix as the user's data folder, as for `--prefix ~/.local`.
file(WRITE ${PREFIX}/sheet.mv "X = 1")
execute_process(COMMAND ${CMAKE_COMMAND} -E env XDG_DATA_HOME=${PREFIX}/share XDG_DATA_DIRS=/usr/share
                        gio info --attributes=standard::content-type ${PREFIX}/sheet.mv
                OUTPUT_VARIABLE info RESULT_VARIABLE asked)
if(NOT asked EQUAL 0 OR NOT info MATCHES "standard::content-type: text/x-mirvalto-worksheet")
  message(FATAL_ERROR "a .mv file does not resolve to text/x-mirvalto-worksheet in the prefix: ${info}")
endif()
file(READ ${PREFIX}/share/applications/mimeinfo.cache handlers)
if(NOT handlers MATCHES "text/x-mirvalto-worksheet=mirvalto.desktop")
  message(FATAL_ERROR "the desktop database does not name Mirvalto for worksheets")
endif()
