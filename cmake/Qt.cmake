# Qt 6 and QScintilla, and the helper each subsystem's qt/ folder uses to
# declare its window library and its widget tests. Only those libraries, the
# programs and vessaro-screens link Qt.

find_package(Qt6 QUIET COMPONENTS Widgets Test)
if(NOT Qt6_FOUND OR NOT TARGET Qt6::Widgets OR NOT TARGET Qt6::Test)
  message(FATAL_ERROR "Qt 6 (Widgets and Test) was not found: install the Debian package qt6-base-dev "
                      "(scripts/setup installs every package the build needs)")
endif()

# QScintilla ships no CMake file.
find_library(VESSARO_QSCINTILLA_LIBRARY NAMES qscintilla2_qt6)
find_path(VESSARO_QSCINTILLA_INCLUDE_DIR NAMES Qsci/qsciscintilla.h PATH_SUFFIXES qt6)
if(NOT VESSARO_QSCINTILLA_LIBRARY OR NOT VESSARO_QSCINTILLA_INCLUDE_DIR)
  message(FATAL_ERROR "QScintilla for Qt 6 (library qscintilla2_qt6, headers qt6/Qsci) was not found: "
                      "install the Debian package libqscintilla2-qt6-dev (scripts/setup)")
endif()
add_library(vessaro_qscintilla INTERFACE)
target_link_libraries(vessaro_qscintilla INTERFACE ${VESSARO_QSCINTILLA_LIBRARY} Qt6::Widgets)
target_include_directories(vessaro_qscintilla SYSTEM INTERFACE ${VESSARO_QSCINTILLA_INCLUDE_DIR})

# Leaks inside Qt and fontconfig (caches they keep to the end of the
# process) are not ours: the Qt tests and vessaro-screens run with these
# suppressions, which name libraries only.
set(VESSARO_QT_TEST_ENVIRONMENT
  QT_QPA_PLATFORM=offscreen
  LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan_qt.supp)

# vessaro_add_qt_library(<name> DEPENDS <targets>...)
# The static library of a qt/ folder from its .cpp files, and its widget
# tests from qt/tests/*.cpp: one GoogleTest binary, <name>_tests, whose main
# makes the QApplication; its CTest entries are labelled <name> and qt and
# run on the offscreen platform.
function(vessaro_add_qt_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC vessaro_options ${ARG_DEPENDS} Qt6::Widgets)
  vessaro_use_precompiled_headers(${name} QT_LIBRARY)
  vessaro_use_unity_build(${name})
  if(VESSARO_TESTS AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    file(GLOB test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
    add_executable(${name}_tests ${test_sources} ${PROJECT_SOURCE_DIR}/foundation/qt/tests/main/qt_test_main.cpp)
    target_link_libraries(${name}_tests PRIVATE ${name} foundation_qt Qt6::Test GTest::gtest GTest::gmock)
    vessaro_use_precompiled_headers(${name}_tests QT_TESTS)
    vessaro_use_unity_build(${name}_tests)
    vessaro_add_test_suites(${name}_tests PREFIX ${name} LABELS qt
      WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/tests
      ENVIRONMENT "VESSARO_TEST_DATA=${CMAKE_CURRENT_SOURCE_DIR}/tests/data" ${VESSARO_QT_TEST_ENVIRONMENT})
  endif()
endfunction()
