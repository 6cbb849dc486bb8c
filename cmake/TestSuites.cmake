# vessaro_add_test_suites(<target> PREFIX <prefix> WORKING_DIRECTORY <dir>
#                         [LABELS <label>...] [ENVIRONMENT <var=value>...]
#                         [LONG_SUITES <suite>...])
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
#
# LONG_SUITES names suites that take long and leave nothing behind (a corpus
# read from disk): they run as their own entries only, not again in the
# shuffled run.
#
# A fresh build has no timings, so CTest starts its entries by COST, highest
# first: each entry costs the number of tests it runs, a long suite as much
# as the whole binary. The long entries then start first rather than keep
# one core busy at the end.
function(vessaro_add_test_suites target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "PREFIX;WORKING_DIRECTORY" "ENVIRONMENT;LABELS;LONG_SUITES")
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
  set(shuffled_arguments --gtest_shuffle)
  set(long_entries "")
  if(ARG_LONG_SUITES)
    list(JOIN ARG_LONG_SUITES ".*:" left_out)
    string(APPEND shuffled_arguments " [==[--gtest_filter=-${left_out}.*]==]")
    list(JOIN ARG_LONG_SUITES "]==] [==[${ARG_PREFIX}." long_entries)
    set(long_entries
      "  set_tests_properties([==[${ARG_PREFIX}.${long_entries}]==] PROPERTIES COST \${vessaro_test_count})\n")
  endif()
  string(CONCAT content
    "if(EXISTS [==[${suites_file}]==])\n"
    "  include([==[${suites_file}]==])\n"
    "  add_test([==[${shuffled}]==] [==[$<TARGET_FILE:${target}>]==] ${shuffled_arguments})\n"
    "  set_tests_properties([==[${shuffled}]==] PROPERTIES WORKING_DIRECTORY [==[${ARG_WORKING_DIRECTORY}]==]"
    " ENVIRONMENT [==[${ARG_ENVIRONMENT}]==] LABELS [==[${labels};shuffled]==] TIMEOUT 1200"
    " COST \${vessaro_test_count})\n"
    "${long_entries}"
    "else()\n"
    "  add_test([==[${target}_NOT_BUILT]==] [==[${target}_NOT_BUILT]==])\n"
    "endif()\n")
  file(GENERATE OUTPUT ${include_file} CONTENT "${content}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${include_file})
endfunction()
