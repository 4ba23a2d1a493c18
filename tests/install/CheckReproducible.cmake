# Builds the Debian packages twice, each from a copy of the source tree of
# its own, at paths of different lengths, with its files dated differently
# and its build folder inside the source in one copy and beside it in the
# other, SOURCE_DATE_EPOCH unset, and fails unless both builds give the same
# packages byte for byte:
# cmake -DSOURCE=<source folder> -DOUT=<folder> -DGENERATOR=<generator>
#       -DCXX=<compiler> -DCXX_FLAGS=<flags> -P CheckReproducible.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${OUT})

# The source tree's top entries but the repository and build folders (any
# folder with a CMakeCache.txt, so also the one this test runs in).
file(GLOB entries RELATIVE ${SOURCE} ${SOURCE}/* ${SOURCE}/.*)
set(sources)
foreach(entry ${entries})
  if(NOT entry STREQUAL ".git" AND NOT EXISTS ${SOURCE}/${entry}/CMakeCache.txt)
    list(APPEND sources ${SOURCE}/${entry})
  endif()
endforeach()

# Each copy: its source folder, its build folder.
set(first_source ${OUT}/a/source)
set(first_build ${OUT}/a/source/build)
set(second_source ${OUT}/second-copy/somewhere/else/source)
set(second_build ${OUT}/second-copy/build)
# The first copy keeps the files' times; the second is dated years before.
file(COPY ${sources} DESTINATION ${first_source})
file(COPY ${sources} DESTINATION ${second_source})
file(GLOB_RECURSE second_files ${second_source}/*)
execute_process(COMMAND touch --no-create --date=2001-02-03T04:05:06Z ${second_files} RESULT_VARIABLE touched)
file(TIMESTAMP ${first_source}/packaging/mirvalto.svg first_time "%s" UTC)
file(TIMESTAMP ${second_source}/packaging/mirvalto.svg second_time "%s" UTC)
if(NOT touched EQUAL 0 OR first_time STREQUAL second_time)
  message(FATAL_ERROR "the copies' files could not be given different times")
endif()

foreach(copy first second)
  set(build ${${copy}_build})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=SOURCE_DATE_EPOCH
                          ${CMAKE_COMMAND} -S ${${copy}_source} -B ${build} -G ${GENERATOR} -DCMAKE_BUILD_TYPE=Release
                          -DCMAKE_CXX_COMPILER=${CXX} "-DCMAKE_CXX_FLAGS=${CXX_FLAGS}" -DMIRVALTO_TESTS=OFF
                          -DMIRVALTO_BENCHMARKS=OFF
                  RESULT_VARIABLE configured OUTPUT_QUIET)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=SOURCE_DATE_EPOCH ${CMAKE_COMMAND} --build ${build}
                  RESULT_VARIABLE built OUTPUT_QUIET)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=SOURCE_DATE_EPOCH
                          cpack --config ${build}/CPackConfig.cmake -B ${OUT}/${copy}-packages
                  RESULT_VARIABLE packed OUTPUT_QUIET)
  if(NOT configured EQUAL 0 OR NOT built EQUAL 0 OR NOT packed EQUAL 0)
    message(FATAL_ERROR "the ${copy} copy in ${${copy}_source} could not be configured, built or packed")
  endif()
endforeach()

file(GLOB first_packages RELATIVE ${OUT}/first-packages ${OUT}/first-packages/*.deb)
file(GLOB second_packages RELATIVE ${OUT}/second-packages ${OUT}/second-packages/*.deb)
if(NOT first_packages OR NOT first_packages STREQUAL second_packages)
  message(FATAL_ERROR "the copies give different packages: ${first_packages} and ${second_packages}")
endif()
foreach(package ${first_packages})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/first-packages/${package}
                          ${OUT}/second-packages/${package}
                  RESULT_VARIABLE different)
  if(different)
    message(FATAL_ERROR "${package} differs between the copies: compare ${OUT}/first-packages/${package} "
                        "and ${OUT}/second-packages/${package}, for example with diffoscope")
  endif()
endforeach()
# The packages stay for a look; the copies and their builds are large.
file(REMOVE_RECURSE ${OUT}/a ${OUT}/second-copy)
