# Unity builds: the sources of a library or test binary are compiled in
# batches, each batch as one translation unit, so the headers they share are
# parsed, and their templates instantiated and instrumented, once per batch
# instead of once per file (about two and a half times less compile time).
# Turn off with -DVESSARO_UNITY_BUILD=OFF.
#
# Files of a batch share one scope: a name a source defines for itself (in an
# unnamed namespace or static) must not be defined by another source of the
# same target. Each source's own `kUnit` (the unit name its assertions
# report) is renamed per file while it is compiled, so every file keeps that
# convention. A source whose other names clash is best renamed; otherwise
# its folder lists it with
#   set_source_files_properties(<file> PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
# and it is compiled alone.

option(VESSARO_UNITY_BUILD "Compile the sources of each target in batches" ON)
set(VESSARO_UNITY_BATCH_SIZE 8 CACHE STRING "Sources per unity batch")

function(vessaro_use_unity_build target)
  if(NOT VESSARO_UNITY_BUILD)
    return()
  endif()
  set_target_properties(${target} PROPERTIES
    UNITY_BUILD ON
    UNITY_BUILD_BATCH_SIZE ${VESSARO_UNITY_BATCH_SIZE}
    UNITY_BUILD_UNIQUE_ID VESSARO_UNITY_FILE_ID
    UNITY_BUILD_CODE_BEFORE_INCLUDE
      "#define VESSARO_UNITY_JOIN2(a, b) a##b\n#define VESSARO_UNITY_JOIN(a, b) VESSARO_UNITY_JOIN2(a, b)\n#define kUnit VESSARO_UNITY_JOIN(kUnit_, VESSARO_UNITY_FILE_ID)"
    UNITY_BUILD_CODE_AFTER_INCLUDE "#undef kUnit")
endfunction()
