#pragma once
// The library symbol table stored in a run-time database file, for the
// commands that link symbols in what they write.

#include <memory>
#include <string>

namespace vessaro {
class TL1OPascalSymbolTable;
}

namespace vessaro::tool {

// Reads the table of the .Q4R file; errors of the database pass through.
std::unique_ptr<TL1OPascalSymbolTable> LoadSymbolTableFile(const std::string& fileName);

}  // namespace vessaro::tool
