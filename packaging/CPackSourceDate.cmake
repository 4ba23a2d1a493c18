# Read by cpack as it runs: the DEB generator dates the archive's members and
# the files in them by SOURCE_DATE_EPOCH, and then leaves the time out of
# their gzip headers. When the environment names no time, the package takes
# the one the build was configured with.
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  set(ENV{SOURCE_DATE_EPOCH} ${CPACK_MIRVALTO_SOURCE_DATE_EPOCH})
endif()
