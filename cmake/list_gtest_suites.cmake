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
# test lines are indented.
string(REGEX MATCHALL "(^|\n)[^ \n][^\n]*" suite_lines "${listing}")
if(NOT TEST_LABELS)
  set(TEST_LABELS ${PREFIX})
endif()
set(content "# Written by list_gtest_suites.cmake from ${TEST_EXECUTABLE}\n")
set(count 0)
foreach(line IN LISTS suite_lines)
  # gtest_main announces itself before the list.
  if(line MATCHES "^\n?Running main\\(\\) from ")
    continue()
  endif()
  if(NOT line MATCHES "^\n?([^. \n]+)\\.")
    message(FATAL_ERROR "Unexpected line in the test list of ${TEST_EXECUTABLE}: ${line}")
  endif()
  set(suite ${CMAKE_MATCH_1})
  set(name "${PREFIX}.${suite}")
  string(APPEND content
    "add_test([==[${name}]==] [==[${TEST_EXECUTABLE}]==] [==[--gtest_filter=${suite}.*]==])\n"
    "set_tests_properties([==[${name}]==] PROPERTIES WORKING_DIRECTORY [==[${WORKING_DIRECTORY}]==]"
    " ENVIRONMENT [==[${TEST_ENVIRONMENT}]==] LABELS [==[${TEST_LABELS}]==])\n")
  math(EXPR count "${count} + 1")
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "${TEST_EXECUTABLE} lists no tests")
endif()
file(WRITE ${OUTPUT} "${content}")
