#pragma once
// What the parse of a unit read: the stamp of the unit's own file, the
// parser settings that shape the result, each conditional symbol it tested
// with whether it was defined when the parse began, each include file it
// looked for with the file it found and that file's stamp, and each question
// it asked about the units parsed before it (an inherited property, whether
// a type is an event type) with the answer it got. A unit stored in the
// parsed-unit cache stands for its source only while parsing it again would
// read the same.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sourceanalysis/cache/cache_dates.h"

namespace vessaro {

class IqsDelphiParserSettings;
class TOPascal_Property;

struct TestedSymbol {
    std::string name;
    bool defined = false;  // among the defines the parse started with
};

struct IncludeLookup {
    std::string directory;  // of the including source
    std::string written;    // the name as the directive gives it
    std::string path;       // the file found; empty when none was
    // The found file's stamp when it was read; none when it was not found or
    // could not be read.
    std::optional<SourceStamp> stamp;
};

// A question the parse of a unit asked about the units parsed before it.
struct AskedAcrossUnits {
    enum class Kind : char {
        ClassProperty = 'C',      // a property inherited by a class
        InterfaceProperty = 'I',  // a property inherited by an interface
        EventType = 'E',          // whether a type is an event type
        Declared = 'D',           // whether a name is declared (Declared(X))
    };
    Kind kind = Kind::EventType;
    std::string typeName;      // the ancestor asked from, or the type asked of
    std::string propertyName;  // empty for EventType and Declared
    std::string answer;        // InheritedPropertyAnswer, or "1" and "0"
};

struct UnitParseInputs {
    std::string settings;  // ParseSettingsText of the parse
    std::vector<TestedSymbol> symbols;
    std::vector<IncludeLookup> includes;
    // The warnings and errors the parse reported (in the messages and the
    // log). A unit stored with any is parsed again by the next project
    // parse, so that every build reports them.
    int reported = 0;
    // The unit's own file when its parse began; a record without it stands
    // for no file.
    std::optional<SourceStamp> source;
    // Each question once, in the order first asked.
    std::vector<AskedAcrossUnits> asked;
};

// The settings that change what a parse gives, as one line of text.
std::string ParseSettingsText(IqsDelphiParserSettings& settings);

// What of the settings ParseInputsStillHold looks at: the settings text,
// the defines and the directory listings the file-name resolver reads
// through (which object: the build's). Settings of one build with one
// fingerprint check a record alike.
std::string ParseSettingsFingerprint(IqsDelphiParserSettings& settings);

// What a redeclared property takes from the property found for it (null when
// none was): whether it is an event and each specifier it inherits.
std::string InheritedPropertyAnswer(const TOPascal_Property* found, bool isEvent);

// Parsing with the settings now would read the same: the same settings
// text, each tested symbol defined or not as it was, and each include
// leading to the same file with the same stamp (a file that was missing is
// still missing). The source stamp and the questions asked of other units
// are not looked at here.
bool ParseInputsStillHold(const UnitParseInputs& inputs, IqsDelphiParserSettings& settings);

// Each question asked of other units gets the same answer from the
// settings' property searcher and event-type oracle now: the units it asked
// of, parsed again before it, still say what they said.
bool AnswersAcrossUnitsStillHold(const UnitParseInputs& inputs, IqsDelphiParserSettings& settings);

// The stored form: one line per item, fields separated by tabs, with '%',
// tab, CR and LF inside a field written as %25, %09, %0D and %0A; the source
// stamp and the count of problems reported must be there.
std::string EncodeParseInputs(const UnitParseInputs& inputs);
// None when the text is not such a form (a record of an older layout).
std::optional<UnitParseInputs> DecodeParseInputs(std::string_view text);

}  // namespace vessaro
