# vessaro_add_test_suites(<target> PREFIX <prefix> WORKING_DIRECTORY <dir>
#                         [LABELS <label>...] [ENVIRONMENT <var=value>...])
# Registers a GoogleTest binary with CTest as one test per suite, named
# <prefix>.<Suite> and labelled <prefix>: each runs the binary once with
# --gtest_filter=<Suite>.*, so a sanitized binary starts once per suite
# rather than once per test, while a failure still names its suite in the
# CTest report and its tests in the output. LABELS adds labels to every
# entry besides <prefix>. The suites are listed after each
# link of the binary (list_gtest_suites.cmake); CTest reads the list when it
# runs.
#
# One more test, <prefix>.AllShuffled (labels <prefix> and shuffled), runs
# every test of the binary in one process in a random order, so a test that
# leans on what an earlier one left behind fails. Its seed is
# GTEST_RANDOM_SEED when set (scripts/test sets and prints it), else one
# gtest picks and prints; GTEST_RANDOM_SEED=<seed> runs a failing order
# again. It takes as long as all the suites together, hence its own timeout.
function(vessaro_add_test_suites target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "PREFIX;WORKING_DIRECTORY" "ENVIRONMENT;LABELS")
  set(labels ${ARG_PREFIX} ${ARG_LABELS})
  set(suites_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_suites.cmake)
  set(include_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_include.cmake)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND}
            -D TEST_EXECUTABLE=$<TARGET_FILE:${target}>
            -D OUTPUT=${suites_file}
            -D PREFIX=${ARG_PREFIX}
            "-D TEST_LABELS=${labels}"
            -D WORKING_DIRECTORY=${ARG_WORKING_DIRECTORY}
            "-D TEST_ENVIRONMENT=${ARG_ENVIRONMENT}"
            -P ${PROJECT_SOURCE_DIR}/cmake/list_gtest_suites.cmake
    BYPRODUCTS ${suites_file}
    VERBATIM)
  set(shuffled ${ARG_PREFIX}.AllShuffled)
  string(CONCAT content
    "if(EXISTS [==[${suites_file}]==])\n"
    "  include([==[${suites_file}]==])\n"
    "  add_test([==[${shuffled}]==] [==[$<TARGET_FILE:${target}>]==] --gtest_shuffle)\n"
    "  set_tests_properties([==[${shuffled}]==] PROPERTIES WORKING_DIRECTORY [==[${ARG_WORKING_DIRECTORY}]==]"
    " ENVIRONMENT [==[${ARG_ENVIRONMENT}]==] LABELS [==[${labels};shuffled]==] TIMEOUT 1200)\n"
    "else()\n"
    "  add_test([==[${target}_NOT_BUILT]==] [==[${target}_NOT_BUILT]==])\n"
    "endif()\n")
  file(GENERATE OUTPUT ${include_file} CONTENT "${content}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
