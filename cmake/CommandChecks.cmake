# vessaro_add_command_check(<name> [EXIT_CODE <code>] [TIMEOUT <seconds>]
#                           [WORKING_DIRECTORY <dir>] OUTPUT <regex>
#                           COMMAND <command> [<arg>...])
# A CTest check of a command line that passes only when the command exits
# with <code> (0 unless given) and its output (standard output and standard
# error merged) matches <regex>. A target name as <command> runs that
# target's binary. The command gets fresh XDG directories of its own (see
# run_command_check.cmake) and runs in <dir> when given; fixtures and
# dependencies are set on the test as usual.
#
# The command is stopped after <seconds> (60 unless given) and the check
# fails saying so; CTest stops the whole check a little later, so an
# expression that takes long to match cannot hold up the run either. Keep
# expressions linear: "[^\n]*" within a line and "([^\n]*\n)*" for whole
# lines, never "(.*\n)*" ("." takes line breaks too, so such a group can
# split the same text in very many ways before it fails).
function(vessaro_add_command_check name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "EXIT_CODE;OUTPUT;TIMEOUT;WORKING_DIRECTORY" "COMMAND")
  if(NOT DEFINED ARG_OUTPUT OR NOT ARG_COMMAND)
    message(FATAL_ERROR "vessaro_add_command_check(${name}): OUTPUT and COMMAND are required")
  endif()
  if(NOT DEFINED ARG_EXIT_CODE)
    set(ARG_EXIT_CODE 0)
  endif()
  if(NOT DEFINED ARG_TIMEOUT)
    set(ARG_TIMEOUT 60)
  endif()
  list(POP_FRONT ARG_COMMAND program)
  if(TARGET ${program})
    set(program $<TARGET_FILE:${program}>)
  endif()
  set(checks ${CMAKE_CURRENT_BINARY_DIR}/command-checks)
  set(expectations ${checks}/${name}.cmake)
  file(WRITE ${expectations}
    "set(check_exit_code ${ARG_EXIT_CODE})\n"
    "set(check_timeout ${ARG_TIMEOUT})\n"
    "set(check_working_directory [=[${ARG_WORKING_DIRECTORY}]=])\n"
    "set(check_scratch_root [=[${checks}/${name}]=])\n"
    "set(check_output [=====[\n${ARG_OUTPUT}]=====])\n")
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} -DCHECK_FILE=${expectations}
                   -P ${PROJECT_SOURCE_DIR}/cmake/run_command_check.cmake -- ${program} ${ARG_COMMAND})
  math(EXPR ctest_timeout "${ARG_TIMEOUT} + 30")
  set_tests_properties(${name} PROPERTIES TIMEOUT ${ctest_timeout})
endfunction()
