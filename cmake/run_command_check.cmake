# Runs one command check (see CommandChecks.cmake) and judges it by both its
# exit code and its output:
#   cmake -DCHECK_FILE=<expectations> -P run_command_check.cmake -- <command> [<arg>...]
# The expectations file sets check_exit_code, check_output (a regular
# expression matched against standard output and standard error merged),
# check_timeout (seconds the command may run), check_working_directory
# (empty: the test's own) and check_scratch_root. The command runs with XDG
# configuration, cache and data directories and a TMPDIR of its own, in a
# fresh scratch directory that is removed afterwards, so no check reads the
# user's settings or another check's files.

include(${CHECK_FILE})

set(command)
set(in_command OFF)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(in_command)
    list(APPEND command "${CMAKE_ARGV${i}}")
  elseif(CMAKE_ARGV${i} STREQUAL "--")
    set(in_command ON)
  endif()
endforeach()
if(NOT command)
  message(FATAL_ERROR "run_command_check: no command after '--'")
endif()

# A scratch directory no other run of this check shares.
file(MAKE_DIRECTORY ${check_scratch_root})
string(RANDOM LENGTH 10 suffix)
set(scratch ${check_scratch_root}/${suffix})
while(EXISTS ${scratch})
  string(RANDOM LENGTH 10 suffix)
  set(scratch ${check_scratch_root}/${suffix})
endwhile()
foreach(dir config cache data tmp)
  file(MAKE_DIRECTORY ${scratch}/${dir})
endforeach()
set(ENV{XDG_CONFIG_HOME} ${scratch}/config)
set(ENV{XDG_CACHE_HOME} ${scratch}/cache)
set(ENV{XDG_DATA_HOME} ${scratch}/data)
set(ENV{TMPDIR} ${scratch}/tmp)

set(in_directory)
if(check_working_directory)
  set(in_directory WORKING_DIRECTORY ${check_working_directory})
endif()
execute_process(COMMAND ${command}
                ${in_directory}
                RESULT_VARIABLE exit_code
                OUTPUT_VARIABLE output
                ERROR_VARIABLE output
                TIMEOUT ${check_timeout})
file(REMOVE_RECURSE ${scratch})

message(NOTICE "${output}")
set(faults)
if(exit_code MATCHES "timeout")
  # Stopped: the output so far is no answer.
  message(FATAL_ERROR "the command did not end within ${check_timeout} seconds (${exit_code})")
elseif(NOT exit_code STREQUAL check_exit_code)
  list(APPEND faults "exit code ${exit_code}, expected ${check_exit_code}")
endif()
if(NOT output MATCHES "${check_output}")
  list(APPEND faults "output does not match:\n${check_output}")
endif()
if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "${text}")
endif()
