# Builds the Debian package of the build and checks it as Debian does: lintian
# with no error or warning, the desktop entry and the metainfo valid, every
# file in it: cmake -DBUILD=<build folder> -DOUT=<folder> -P CheckPackage.cmake
include(${CMAKE_CURRENT_LIST_DIR}/InstalledFiles.cmake)
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND cpack --config ${BUILD}/CPackConfig.cmake -B ${OUT} RESULT_VARIABLE packed OUTPUT_QUIET)
file(GLOB package ${OUT}/*.deb)
if(NOT packed EQUAL 0 OR NOT package)
  message(FATAL_ERROR "cpack made no package")
endif()

execute_process(COMMAND lintian --fail-on error,warning --display-info ${package} RESULT_VARIABLE clean)
if(NOT clean EQUAL 0)
  message(FATAL_ERROR "lintian reports errors or warnings for ${package}")
endif()

execute_process(COMMAND dpkg-deb -x ${package} ${OUT}/root RESULT_VARIABLE unpacked)
if(NOT unpacked EQUAL 0)
  message(FATAL_ERROR "dpkg-deb cannot unpack ${package}")
endif()
require_installed_files(${OUT}/root/usr)
require_valid_desktop_files(${OUT}/root/usr)
foreach(cache share/mime/mime.cache share/applications/mimeinfo.cache)
  if(EXISTS ${OUT}/root/usr/${cache})
    message(FATAL_ERROR "the package holds ${cache}, which dpkg's triggers own")
  endif()
endforeach()
