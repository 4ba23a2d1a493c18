# Installs the build into a fresh folder and checks that the desktop install
# is complete: cmake -DBUILD=<build folder> -DPREFIX=<folder> -P CheckInstall.cmake
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX} RESULT_VARIABLE installed OUTPUT_QUIET)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
foreach(file
    bin/mirvalto
    bin/mirvalto-cli
    share/mirvalto/readme.txt
    share/man/man1/mirvalto.1.gz
    share/man/man1/mirvalto-cli.1.gz
    share/applications/mirvalto.desktop
    share/mime/packages/mirvalto.xml
    share/icons/hicolor/scalable/apps/mirvalto.svg)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
file(READ ${PREFIX}/share/mime/packages/mirvalto.xml mime)
if(NOT mime MATCHES "type=\"text/x-mirvalto-worksheet\"" OR NOT mime MATCHES "sub-class-of type=\"text/plain\""
   OR NOT mime MATCHES "pattern=\"\\*\\.mv\"")
  message(FATAL_ERROR "the MIME type does not describe *.mv worksheets")
endif()
file(READ ${PREFIX}/share/applications/mirvalto.desktop entry)
if(NOT entry MATCHES "MimeType=text/x-mirvalto-worksheet;" OR NOT entry MATCHES "Exec=mirvalto %f")
  message(FATAL_ERROR "the desktop entry does not open worksheets")
endif()
find_program(VALIDATE desktop-file-validate)
if(VALIDATE)
  execute_process(COMMAND ${VALIDATE} ${PREFIX}/share/applications/mirvalto.desktop RESULT_VARIABLE valid)
  if(NOT valid EQUAL 0)
    message(FATAL_ERROR "desktop-file-validate rejects the desktop entry")
  endif()
endif()
