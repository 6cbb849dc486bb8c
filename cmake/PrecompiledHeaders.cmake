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

# vessaro_use_precompiled_headers(<target> LIBRARY|TESTS|QT_LIBRARY|QT_TESTS)
# Gives <target> the standard headers precompiled (LIBRARY), those and
# GoogleTest (TESTS), those and Qt's widget headers (QT_LIBRARY), or all of
# them (QT_TESTS). The target must compile with vessaro_options' flags (and
# for the Qt kinds Qt's own) and nothing that changes what the headers mean.
# QtTest stays out: Qt6::Test defines its user's own folders as macros its
# headers test, so one header could serve only one binary.
function(vessaro_use_precompiled_headers target kind)
  if(NOT VESSARO_PCH)
    return()
  endif()
  set(gtest_headers <gtest/gtest.h> <gmock/gmock.h>)
  if(kind STREQUAL "LIBRARY")
    set(links "")
    set(headers ${VESSARO_PCH_STANDARD_HEADERS})
  elseif(kind STREQUAL "TESTS")
    set(links GTest::gtest GTest::gmock)
    set(headers ${VESSARO_PCH_STANDARD_HEADERS} ${gtest_headers})
  elseif(kind STREQUAL "QT_LIBRARY")
    set(links Qt6::Widgets)
    set(headers ${VESSARO_PCH_STANDARD_HEADERS} <QtWidgets>)
  elseif(kind STREQUAL "QT_TESTS")
    set(links Qt6::Widgets GTest::gtest GTest::gmock)
    set(headers ${VESSARO_PCH_STANDARD_HEADERS} ${gtest_headers} <QtWidgets>)
  else()
    message(FATAL_ERROR "vessaro_use_precompiled_headers: LIBRARY, TESTS, QT_LIBRARY or QT_TESTS, not '${kind}'")
  endif()
  string(TOLOWER vessaro_pch_${kind} host)
  if(NOT TARGET ${host})
    add_library(${host} OBJECT ${PROJECT_SOURCE_DIR}/cmake/pch_anchor.cpp)
    target_link_libraries(${host} PRIVATE vessaro_options ${links})
    target_precompile_headers(${host} PRIVATE ${headers})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${host})
endfunction()
