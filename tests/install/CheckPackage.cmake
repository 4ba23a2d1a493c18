# Builds the Debian packages of the build and checks each as Debian does:
# lintian with no error or warning, every file in the package that should hold
# it and in no other, the changelog naming its package, the manual pages dated
# and in their languages; the runner depending on the C and C++ libraries
# alone, the window on Qt and its plugins and recommending the runner, with a
# valid desktop entry and metainfo; with WINDOW off, that the runner's is the
# only package:
# cmake -DBUILD=<build folder> -DOUT=<folder> -DVERSION=<version>
#       -DRELEASE_DATE=<YYYY-MM-DD> -DWINDOW=ON|OFF -P CheckPackage.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/InstalledFiles.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/ManualPages.cmake)
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND cpack --config ${BUILD}/CPackConfig.cmake -B ${OUT} RESULT_VARIABLE packed OUTPUT_QUIET)
if(NOT packed EQUAL 0)
  message(FATAL_ERROR "cpack failed")
endif()

# Unpacks the package `name` into OUT/name and fails unless lintian finds it
# clean, it holds the files named after `name` under /usr and nothing else,
# and its changelog is this version's of this package. Sets `name`_control to
# the package's control fields.
function(check_package name)
  file(GLOB package ${OUT}/${name}_${VERSION}_*.deb)
  if(NOT package)
    message(FATAL_ERROR "cpack made no package ${name}")
  endif()
  execute_process(COMMAND lintian --fail-on error,warning --display-info ${package} RESULT_VARIABLE clean)
  if(NOT clean EQUAL 0)
    message(FATAL_ERROR "lintian reports errors or warnings for ${package}")
  endif()

  set(root ${OUT}/${name})
  execute_process(COMMAND dpkg-deb -x ${package} ${root} RESULT_VARIABLE unpacked)
  if(NOT unpacked EQUAL 0)
    message(FATAL_ERROR "dpkg-deb cannot unpack ${package}")
  endif()
  file(GLOB_RECURSE held LIST_DIRECTORIES false RELATIVE ${root}/usr ${root}/*)
  set(missing ${ARGN})
  set(extra ${held})
  list(REMOVE_ITEM missing ${held})
  list(REMOVE_ITEM extra ${ARGN})
  if(missing OR extra)
    message(FATAL_ERROR "${name} lacks: ${missing}\n${name} holds besides: ${extra}")
  endif()

  execute_process(COMMAND gzip -dc ${root}/usr/share/doc/${name}/changelog.gz OUTPUT_VARIABLE changelog)
  if(NOT changelog MATCHES "^${name} \\(${VERSION}\\) ")
    message(FATAL_ERROR "the changelog of ${name} does not open with ${name} (${VERSION}):\n${changelog}")
  endif()
  execute_process(COMMAND dpkg-deb -f ${package} OUTPUT_VARIABLE control)
  set(${name}_control "${control}" PARENT_SCOPE)
endfunction()

# The package names in the dependency field `field` of `control`.
function(dependency_names control field result)
  string(REGEX MATCH "\n${field}: [^\n]*" line "\n${control}")
  string(REGEX REPLACE "\n${field}: " "" line "${line}")
  string(REGEX REPLACE " *\\([^)]*\\)" "" line "${line}")
  string(REPLACE ", " ";" names "${line}")
  set(${result} ${names} PARENT_SCOPE)
endfunction()

check_package(mirvalto-cli ${runner_files})
check_manual_pages(${OUT}/mirvalto-cli/usr mirvalto-cli)
# The runner links no Qt: the C and C++ libraries, and GCC's support library
# for unwinding, are all it needs.
dependency_names("${mirvalto-cli_control}" Depends runner_depends)
set(foreign ${runner_depends})
list(REMOVE_ITEM foreign libc6 libgcc-s1 libstdc++6)
if(NOT runner_depends OR foreign)
  message(FATAL_ERROR "mirvalto-cli depends on more than the C and C++ libraries: ${runner_depends}")
endif()

file(GLOB packages RELATIVE ${OUT} ${OUT}/*.deb)
if(NOT WINDOW)
  if(NOT packages MATCHES "^mirvalto-cli_[^;]*\\.deb$")
    message(FATAL_ERROR "a build without the window makes packages besides mirvalto-cli: ${packages}")
  endif()
  return()
endif()
check_package(mirvalto ${window_files})
check_manual_pages(${OUT}/mirvalto/usr mirvalto)
require_valid_desktop_files(${OUT}/mirvalto/usr)
dependency_names("${mirvalto_control}" Depends window_depends)
foreach(needed libqt6widgets6 qt6-qpa-plugins libqt6svg6 qt6-translations-l10n)
  if(NOT needed IN_LIST window_depends)
    message(FATAL_ERROR "mirvalto does not depend on ${needed}: ${window_depends}")
  endif()
endforeach()
dependency_names("${mirvalto_control}" Recommends window_recommends)
if(NOT mirvalto-cli IN_LIST window_recommends)
  message(FATAL_ERROR "mirvalto does not recommend mirvalto-cli: ${window_recommends}")
endif()
