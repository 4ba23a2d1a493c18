# What an install puts under its prefix, by the package that holds it, for the
# install and package tests.
set(runner_files
    bin/mirvalto-cli
    share/man/man1/mirvalto-cli.1.gz
    share/man/ru/man1/mirvalto-cli.1.gz
    share/doc/mirvalto-cli/copyright
    share/doc/mirvalto-cli/changelog.gz)
set(window_files
    bin/mirvalto
    share/man/man1/mirvalto.1.gz
    share/man/ru/man1/mirvalto.1.gz
    share/mirvalto/readme.txt
    share/doc/mirvalto/copyright
    share/doc/mirvalto/changelog.gz
    share/applications/mirvalto.desktop
    share/metainfo/org.mirvalto.Mirvalto.metainfo.xml
    share/mime/packages/mirvalto.xml
    share/icons/hicolor/scalable/apps/mirvalto.svg)
foreach(size 16 22 24 32 48 64 128 256)
  list(APPEND window_files share/icons/hicolor/${size}x${size}/apps/mirvalto.png)
endforeach()

# Fails unless every file named after `root` is under it.
function(require_installed_files root)
  foreach(file ${ARGN})
    if(NOT EXISTS ${root}/${file})
      message(FATAL_ERROR "not installed: ${file}")
    endif()
  endforeach()
endfunction()

# Fails unless the desktop entry and the AppStream metainfo under `root` pass
# their validators.
function(require_valid_desktop_files root)
  execute_process(COMMAND desktop-file-validate ${root}/share/applications/mirvalto.desktop RESULT_VARIABLE valid)
  if(NOT valid EQUAL 0)
    message(FATAL_ERROR "desktop-file-validate rejects the desktop entry")
  endif()
  execute_process(COMMAND appstreamcli validate --no-net ${root}/share/metainfo/org.mirvalto.Mirvalto.metainfo.xml
                  RESULT_VARIABLE valid)
  if(NOT valid EQUAL 0)
    message(FATAL_ERROR "appstreamcli validate rejects the metainfo")
  endif()
endfunction()
