# The window's install (component window): the program, its manual pages, the
# readme, its documentation folder, the desktop entry, the worksheet MIME type
# with the program as its handler, the icons and the AppStream metainfo.

# The AppStream component id, in reverse-DNS form.
set(MIRVALTO_APP_ID org.mirvalto.Mirvalto)

install(TARGETS mirvalto RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT window)
mirvalto_install_manual_pages(mirvalto window)
# The program's F1 looks in CMAKE_INSTALL_DOCDIR.
mirvalto_install_package_documents(mirvalto ${CMAKE_INSTALL_DOCDIR} window "the worksheet window")
# The readme carries the project's version; it lies beside the program built
# here too, so that F1 finds it.
set(readme ${CMAKE_BINARY_DIR}/app/readme.txt)
configure_file(readme.txt.in ${readme} @ONLY)
install(FILES ${readme} DESTINATION ${CMAKE_INSTALL_DATADIR}/mirvalto COMPONENT window)

install(FILES mirvalto.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT window)
install(FILES mirvalto-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME mirvalto.xml COMPONENT window)
configure_file(mirvalto.metainfo.xml.in ${CMAKE_CURRENT_BINARY_DIR}/${MIRVALTO_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/${MIRVALTO_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT window)

# The icon: the drawing, and pictures of it at the usual sizes for desktops
# that want them.
install(FILES mirvalto.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT window)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
foreach(size 16 22 24 32 48 64 128 256)
  set(picture ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}/mirvalto.png)
  add_custom_command(OUTPUT ${picture}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons/${size}x${size}
                     COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --output=${picture}
                             ${CMAKE_CURRENT_SOURCE_DIR}/mirvalto.svg
                     DEPENDS mirvalto.svg VERBATIM)
  target_sources(packaging_files PRIVATE ${picture})
  install(FILES ${picture} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps COMPONENT window)
endforeach()

# After `cmake --install`, the desktop's caches know the new MIME type and
# entry at once. Not into a staging folder (DESTDIR), nor in a package: there
# dpkg's triggers refresh them.
install(CODE [[
  if("$ENV{DESTDIR}" STREQUAL "")
    foreach(refresh "update-mime-database;share/mime" "update-desktop-database;share/applications")
      list(GET refresh 0 tool)
      list(GET refresh 1 folder)
      find_program(refresh_tool ${tool})
      if(refresh_tool)
        execute_process(COMMAND ${refresh_tool} "${CMAKE_INSTALL_PREFIX}/${folder}")
      endif()
      unset(refresh_tool CACHE)
    endforeach()
  endif()
]] COMPONENT desktop_caches)
