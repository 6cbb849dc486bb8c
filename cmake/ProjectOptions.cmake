# Compiler settings shared by every target, and the helpers each subsystem
# folder uses to declare its library and its tests.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
endif()

add_library(vessaro_options INTERFACE)
target_compile_options(vessaro_options INTERFACE -Wall -Wextra)
# GCC 12 reports std::string concatenation at -O2 as overlapping copies
# (a known false positive of -Wrestrict).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(vessaro_options INTERFACE -Wno-restrict)
endif()
target_include_directories(vessaro_options INTERFACE ${PROJECT_SOURCE_DIR})
if(VESSARO_SANITIZE)
  target_compile_options(vessaro_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(vessaro_options INTERFACE -fsanitize=address,undefined)
endif()

# vessaro_add_subsystem(<name> [DEPENDS <targets>...])
# One static library per folder from the sources directly in it; a folder
# without sources yet becomes an interface library so the layout stands.
function(vessaro_add_subsystem name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(sources)
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC vessaro_options ${ARG_DEPENDS})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE vessaro_options ${ARG_DEPENDS})
  endif()
  if(VESSARO_TESTS AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
    if(test_sources)
      add_executable(${name}_tests ${test_sources})
      target_link_libraries(${name}_tests PRIVATE ${name} GTest::gtest GTest::gmock GTest::gtest_main)
      gtest_discover_tests(${name}_tests
        WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/tests
        PROPERTIES ENVIRONMENT "VESSARO_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/tests/data"
        DISCOVERY_TIMEOUT 60)
    endif()
  endif()
endfunction()
