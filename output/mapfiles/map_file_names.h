#pragma once
// The names of the entries of map files: identifiers of C and of Pascal,
// each name given once per file (so a header or unit compiles) and none a
// reserved word of its language.

#include <string>
#include <vector>

namespace vessaro {

enum class TMapFileLanguage { C, Pascal };

// The language's reserved words: C and C++ keywords as written, Object
// Pascal reserved words in any letter case.
bool IsMapFileReservedWord(TMapFileLanguage language, const std::string& name);

// The names the entries are written with, in the order of the texts: each
// text made an identifier (MapFileIdentifier), then a reserved word gets
// "_" appended, and a name given before (compared ignoring case) gets "_2",
// "_3"... until it is free. The texts that are identifiers already and no
// reserved word are named first, so they keep their names whatever comes
// before them.
std::vector<std::string> MapFileNames(TMapFileLanguage language, const std::vector<std::string>& texts);

}  // namespace vessaro
