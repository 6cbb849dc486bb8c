# Precompiled headers. Most of a translation unit's compile time goes into
# the same standard headers, and for tests into GoogleTest: each set is
# compiled once, by a small object library of its own, and every library or
# test binary reuses it. Turn off with -DVESSARO_PCH=OFF, e.g. to check that
# each file includes what it uses.

option(VESSARO_PCH "Compile the common standard and GoogleTest headers once" ON)

set(VESSARO_PCH_STANDARD_HEADERS
  <algorithm> <cstdint> <cstdio> <cstdlib> <cstring> <filesystem> <fstream>
  <functional> <map> <memory> <optional> <set> <sstream> <stdexcept> <string>
  <string_view> <unordered_map> <utility> <vector>)

# vessaro_use_precompiled_headers(<target> LIBRARY|TESTS)
# Gives <target> the standard headers precompiled (LIBRARY) or those and
# GoogleTest (TESTS). The target must compile with vessaro_options' flags and
# nothing that changes what the headers mean.
function(vessaro_use_precompiled_headers target kind)
  if(NOT VESSARO_PCH)
    return()
  endif()
  if(kind STREQUAL "LIBRARY")
    set(host vessaro_pch_library)
    if(NOT TARGET ${host})
      add_library(${host} OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch_anchor.cpp)
      target_link_libraries(${host} PRIVATE vessaro_options)
      target_precompile_headers(${host} PRIVATE ${VESSARO_PCH_STANDARD_HEADERS})
    endif()
  elseif(kind STREQUAL "TESTS")
    set(host vessaro_pch_tests)
    if(NOT TARGET ${host})
      add_library(${host} OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch_anchor.cpp)
      target_link_libraries(${host} PRIVATE vessaro_options GTest::gtest GTest::gmock)
      target_precompile_headers(${host} PRIVATE
        ${VESSARO_PCH_STANDARD_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)
    endif()
  else()
    message(FATAL_ERROR "vessaro_use_precompiled_headers: LIBRARY or TESTS, not '${kind}'")
  endif()
  target_precompile_headers(${target} REUSE_FROM ${host})
endfunction()
