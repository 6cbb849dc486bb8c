# vessaro_add_command_check(<name> [EXIT_CODE <code>] OUTPUT <regex>
#                           COMMAND <command> [<arg>...])
# A CTest check of a command line that passes only when the command exits
# with <code> (0 unless given) and its output (standard output and standard
# error merged) matches <regex>. A target name as <command> runs that
# target's binary. The command gets fresh XDG directories of its own (see
# run_command_check.cmake); fixtures and dependencies are set on the test as
# usual.
function(vessaro_add_command_check name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "EXIT_CODE;OUTPUT" "COMMAND")
  if(NOT DEFINED ARG_OUTPUT OR NOT ARG_COMMAND)
    message(FATAL_ERROR "vessaro_add_command_check(${name}): OUTPUT and COMMAND are required")
  endif()
  if(NOT DEFINED ARG_EXIT_CODE)
    set(ARG_EXIT_CODE 0)
  endif()
  list(POP_FRONT ARG_COMMAND program)
  if(TARGET ${program})
    set(program $<TARGET_FILE:${program}>)
  endif()
  set(checks ${CMAKE_CURRENT_BINARY_DIR}/command-checks)
  set(expectations ${checks}/${name}.cmake)
  file(WRITE ${expectations}
    "set(check_exit_code ${ARG_EXIT_CODE})\n"
    "set(check_scratch_root [=[${checks}/${name}]=])\n"
    "set(check_output [=====[\n${ARG_OUTPUT}]=====])\n")
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} -DCHECK_FILE=${expectations}
                   -P ${PROJECT_SOURCE_DIR}/cmake/run_command_check.cmake -- ${program} ${ARG_COMMAND})
endfunction()
