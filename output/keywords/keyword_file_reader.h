#pragma once
// Reads a keyword file (".KWF") back into its records, for checks: each
// block holds whole records up to its zero padding.

#include <string>
#include <vector>

#include "output/keywords/delphi_help_keywords.h"

namespace vessaro {

// The records in file order. A file that is not a whole number of blocks,
// or a record that runs past its block, raises EFileError naming the file
// and the offset.
std::vector<TqsDelphiHelpKeyword> ReadKeywordFile(const std::string& fileName);

}  // namespace vessaro
