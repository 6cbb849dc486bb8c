# Lists the test suites of a GoogleTest binary and writes a CTest file that
# adds one test per suite, run as <binary> --gtest_filter=<Suite>.*:
#   cmake -D TEST_EXECUTABLE=<binary> -D OUTPUT=<file> -D PREFIX=<name>
#         -D WORKING_DIRECTORY=<dir> -D TEST_ENVIRONMENT=<var=value>
#         [-D TEST_LABELS=<labels>]
#         -P list_gtest_suites.cmake
# Run after each link of the binary (see vessaro_add_test_suites).

execute_process(COMMAND ${TEST_EXECUTABLE} --gtest_list_tests
                WORKING_DIRECTORY ${WORKING_DIRECTORY}
                RESULT_VARIABLE result
                OUTPUT_VARIABLE listing
                ERROR_VARIABLE errors
                TIMEOUT 120)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Listing the tests of ${TEST_EXECUTABLE} failed (${result}):\n${listing}${errors}")
endif()

# Suite lines start in the first column ("Suite." or "Prefix/Suite.  # TypeParam = ..."),
# test lines are indented. Semicolons (in parameter values) would split the
# list of lines; only names and counts are read.
string(REPLACE ";" "" listing "${listing}")
string(REGEX MATCHALL "(^|\n)[^\n]+" lines "${listing}")
if(NOT TEST_LABELS)
  set(TEST_LABELS ${PREFIX})
endif()
set(suites "")
set(total 0)
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^\n" "" line "${line}")
  # gtest_main announces itself before the list.
  if(line MATCHES "^Running main\\(\\) from ")
    continue()
  endif()
  if(line MATCHES "^ ")
    if(NOT suites)
      message(FATAL_ERROR "Unexpected line in the test list of ${TEST_EXECUTABLE}: ${line}")
    endif()
    math(EXPR tests_${suite} "${tests_${suite}} + 1")
    math(EXPR total "${total} + 1")
    continue()
  endif()
  if(NOT line MATCHES "^([^. ]+)\\.")
    message(FATAL_ERROR "Unexpected line in the test list of ${TEST_EXECUTABLE}: ${line}")
  endif()
  set(suite ${CMAKE_MATCH_1})
  list(APPEND suites ${suite})
  set(tests_${suite} 0)
endforeach()
if(NOT suites)
  message(FATAL_ERROR "${TEST_EXECUTABLE} lists no tests")
endif()

# COST: the number of tests an entry runs, so that without timings of an
# earlier run CTest starts the larger entries first (TestSuites.cmake).
string(CONCAT content "# Written by list_gtest_suites.cmake from ${TEST_EXECUTABLE}\n"
                      "set(vessaro_test_count ${total})\n")
foreach(suite IN LISTS suites)
  set(name "${PREFIX}.${suite}")
  string(APPEND content
    "add_test([==[${name}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==]"
    " ENVIRONMENT [==[${TEST_ENVIRONMENT}]==] LABELS [==[${TEST_LABELS}]==] COST ${tests_${suite}})\n")
endforeach()
file(WRITE ${OUTPUT} "${content}")
