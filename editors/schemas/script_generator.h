#pragma once
// The colouring script of a schema: fixed blocks from the sections file
// around lines made from the schema's element types and attributes. Types
// with the same attribute names (any case) share one tag constant, one
// attribute constant and one state.

#include <array>
#include <string>
#include <vector>

namespace vessaro {

class TSGML_DTD;
class TSGML_DTD_Element;

// The twelve fixed blocks of a generated script, in the sections file's order.
enum ScriptSection : int {
    kSectionMacroDefs, kSectionStatedefines, kSectionHeader, kSectionLanguage, kSectionWords, kSectionWordsEnd,
    kSectionHandler, kSectionTokens, kSectionEffects, kSectionMap, kSectionStates, kSectionCommands,
    kSectionCount
};
// The section names as the sections file writes them.
const std::array<const char*, kSectionCount>& ScriptSectionNames();

struct ScriptSections {
    std::array<std::string, kSectionCount> texts;
};

// Element types grouped by their attribute key (every attribute name and a
// blank, in definition order; compared without regard to case), classes in
// the order first met, members sorted by name.
struct ElementEquivalenceClass {
    std::string key;
    std::vector<const TSGML_DTD_Element*> members;
    const TSGML_DTD_Element* Representative() const { return members.front(); }
};
std::vector<ElementEquivalenceClass> BuildEquivalenceClasses(const TSGML_DTD& schema);

// Blanks, '-', '.' and ':' become '_'.
std::string ScriptIdentifier(const std::string& name);
// Trimmed and padded with blanks to 25 characters; longer texts stay whole.
std::string PadScriptField(const std::string& text);

// The whole script; `dateText` is the date line's text (the user's short
// date as the provider's clock gives it).
std::string GenerateSchemaScript(const TSGML_DTD& schema, const ScriptSections& sections, const std::string& dateText);

}  // namespace vessaro
