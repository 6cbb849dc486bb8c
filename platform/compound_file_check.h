#pragma once
// The structural check of a compound file's bytes, made before a reader walks
// them: the header's fields, the sector allocation table and every sector
// chain a reader follows (inside the file, no loops, no sector in two chains,
// long enough for the size it carries), the directory tree (no loops, no
// entry reached twice) and the stream sizes (never beyond the file's size).

#include <cstddef>
#include <string>
#include <string_view>

#include "foundation/base/errors.h"

namespace vessaro {

// Directory trees deeper than this are refused: readers walk them recursively.
inline constexpr std::size_t kMaxCompoundTreeDepth = 200000;

struct CompoundFileCheck {
    HRESULT code = S_OK;  // S_OK, STG_E_INVALIDHEADER or STG_E_DOCFILECORRUPT
    std::string problem;  // what is wrong, empty for S_OK
    // Steps of the longest path through the directory tree's sibling and
    // child links.
    std::size_t treeDepth = 0;
};

CompoundFileCheck CheckCompoundFile(std::string_view bytes);

}  // namespace vessaro
