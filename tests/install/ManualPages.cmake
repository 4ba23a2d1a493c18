# Fails unless the manual pages of `program` under `root` (a prefix) are
# dated by the release and name the version in their .TH line, the one in
# man1 is English and renders in ASCII, as under LANG=C, the one in ru/man1
# is Russian and renders in UTF-8, each without a warning from groff, and
# mandoc finds no fault in either. RELEASE_DATE and VERSION come from the
# caller.
find_program(MAN man REQUIRED)
find_program(MANDOC mandoc REQUIRED)
function(check_manual_pages root program)
  string(TOUPPER ${program} title)
  foreach(page "man1;NAME;ascii" "ru/man1;ИМЯ;UTF-8")
    list(GET page 0 folder)
    list(GET page 1 first_section)
    list(GET page 2 output_encoding)
    set(file ${root}/share/man/${folder}/${program}.1.gz)
    execute_process(COMMAND gzip -dc ${file} OUTPUT_VARIABLE text RESULT_VARIABLE unpacked)
    if(NOT unpacked EQUAL 0)
      message(FATAL_ERROR "cannot read ${folder}/${program}.1.gz")
    endif()
    string(FIND "${text}" "\n.TH ${title} 1 ${RELEASE_DATE} \"Mirvalto ${VERSION}\" " dated)
    if(dated EQUAL -1)
      message(FATAL_ERROR "${folder}/${program}.1 is not dated ${RELEASE_DATE} for Mirvalto ${VERSION} in its .TH line")
    endif()
    string(FIND "${text}" "\n.SH ${first_section}\n" named)
    if(named EQUAL -1)
      message(FATAL_ERROR "${folder}/${program}.1 has no section ${first_section}: not in its language")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 ${MAN} --warnings -E ${output_encoding} -l ${file}
                    OUTPUT_QUIET ERROR_VARIABLE warnings RESULT_VARIABLE rendered)
    if(NOT rendered EQUAL 0 OR NOT warnings STREQUAL "")
      message(FATAL_ERROR "${folder}/${program}.1 does not render in ${output_encoding} cleanly:\n${warnings}")
    endif()
    execute_process(COMMAND ${MANDOC} -K utf-8 -T lint -W warning ${file} OUTPUT_VARIABLE faults ERROR_VARIABLE faults
                    RESULT_VARIABLE linted)
    if(NOT linted EQUAL 0)
      message(FATAL_ERROR "mandoc finds faults in ${folder}/${program}.1:\n${faults}")
    endif()
  endforeach()
endfunction()
