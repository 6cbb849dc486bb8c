#pragma once
// What the parse of a unit read besides the unit's own file: the parser
// settings that shape the result, each conditional symbol it tested with
// whether it was defined when the parse began, and each include file it
// looked for with the file it found and that file's date. A unit stored in
// the parsed-unit cache stands for its source only while parsing it again
// would read the same.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vessaro {

class IqsDelphiParserSettings;

struct TestedSymbol {
    std::string name;
    bool defined = false;  // among the defines the parse started with
};

struct IncludeLookup {
    std::string directory;  // of the including source
    std::string written;    // the name as the directive gives it
    std::string path;       // the file found; empty when none was
    // The found file's modification time when it was read; none when it
    // was not found or could not be read.
    std::optional<std::int64_t> seconds;
};

struct UnitParseInputs {
    std::string settings;  // ParseSettingsText of the parse
    std::vector<TestedSymbol> symbols;
    std::vector<IncludeLookup> includes;
    // The warnings and errors the parse reported (in the messages and the
    // log). A unit stored with any is parsed again by the next project
    // parse, so that every build reports them.
    int reported = 0;
};

// The settings that change what a parse gives, as one line of text.
std::string ParseSettingsText(IqsDelphiParserSettings& settings);

// Parsing with the settings now would read the same: the same settings
// text, each tested symbol defined or not as it was, and each include
// leading to the same file with the same date (a file that was missing is
// still missing).
bool ParseInputsStillHold(const UnitParseInputs& inputs, IqsDelphiParserSettings& settings);

// The stored form: one line per item, fields separated by tabs, with '%',
// tab, CR and LF inside a field written as %25, %09, %0D and %0A; the count
// of problems reported comes last and must be there.
std::string EncodeParseInputs(const UnitParseInputs& inputs);
// None when the text is not such a form (a record of an older layout).
std::optional<UnitParseInputs> DecodeParseInputs(std::string_view text);

}  // namespace vessaro
