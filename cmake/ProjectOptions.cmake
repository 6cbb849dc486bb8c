# Compiler settings shared by every target, and the helpers each subsystem
# folder uses to declare its library and its tests.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/PrecompiledHeaders.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/UnityBuild.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/TestSuites.cmake)

add_library(vessaro_options INTERFACE)
target_compile_options(vessaro_options INTERFACE -Wall -Wextra)
target_include_directories(vessaro_options INTERFACE ${PROJECT_SOURCE_DIR})
if(VESSARO_SANITIZE)
  target_compile_options(vessaro_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  # Position-dependent executables: a sanitized binary otherwise spends a
  # good part of every start relocating its instrumentation data, and the
  # tests start many of them.
  target_link_options(vessaro_options INTERFACE -fsanitize=address,undefined -no-pie)
endif()
# gold links the large debug binaries in about half the time of the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=gold VESSARO_LINKER_GOLD)
if(VESSARO_LINKER_GOLD)
  target_link_options(vessaro_options INTERFACE -fuse-ld=gold)
endif()

# vessaro_add_subsystem(<name> [DEPENDS <targets>...] [LONG_SUITES <suites>...])
# One static library per folder from the sources directly in it; a folder
# without sources yet becomes an interface library so the layout stands.
# LONG_SUITES: test suites run only as their own CTest entries, not again in
# the shuffled run (vessaro_add_test_suites).
function(vessaro_add_subsystem name)
  cmake_parse_arguments(ARG "" "" "DEPENDS;LONG_SUITES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC vessaro_options ${ARG_DEPENDS})
    vessaro_use_precompiled_headers(${name} LIBRARY)
    vessaro_use_unity_build(${name})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE vessaro_options ${ARG_DEPENDS})
  endif()
  if(VESSARO_TESTS AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
    if(test_sources)
      add_executable(${name}_tests ${test_sources})
      target_link_libraries(${name}_tests PRIVATE ${name} GTest::gtest GTest::gmock GTest::gtest_main)
      vessaro_use_precompiled_headers(${name}_tests TESTS)
      vessaro_use_unity_build(${name}_tests)
      vessaro_add_test_suites(${name}_tests PREFIX ${name}
        WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/tests
        ENVIRONMENT "VESSARO_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
        LONG_SUITES ${ARG_LONG_SUITES})
    endif()
  endif()
endfunction()
