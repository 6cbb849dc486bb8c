// Whether what a unit's parse read is still what a parse would read now.

#include "sourceanalysis/parsing/unit_parse_inputs.h"

#include <cstdint>
#include <string>

#include "foundation/base/string_list.h"
#include "sourceanalysis/cache/cache_dates.h"
#include "sourceanalysis/model/opascal_members.h"
#include "sourceanalysis/parsing/delphi_parser_settings.h"
#include "sourceanalysis/parsing/include_file_lookup.h"

namespace vessaro {

namespace {

const char* Flag(bool value) { return value ? "1" : "0"; }

// Matched as the preprocessing lexer matches its defines: ignoring case.
bool IsAmongDefines(const TStringList& defines, const std::string& name) {
    return !name.empty() && defines.IndexOf(name) >= 0;
}

}  // namespace

// ParseInputsStillHold compares this text with the recorded one, so changing a label or the order
// makes earlier records fail. The defines are left out because they are checked symbol by symbol.
std::string ParseSettingsText(IqsDelphiParserSettings& settings) {
    return std::string("DoubleByteAware=") + Flag(settings.GetDoubleByteAware()) +
           " ParseImplementation=" + Flag(settings.GetParseImplementation()) +
           " InterfaceUsesOnly=" + Flag(settings.GetInterfaceUsesOnly()) +
           " DocComments=" + Flag(settings.GetDocCommentProcessor() != nullptr);
}

std::string ParseSettingsFingerprint(IqsDelphiParserSettings& settings) {
    std::string fingerprint = ParseSettingsText(settings);
    // Resolvers over one build's listings find the same files: the parse's
    // settings and the build's own for its later loads are two objects.
    const IntfPtr<IqsFilenameResolver> resolver = settings.GetFilenameResolver();
    fingerprint += "\nlistings ";
    // The address identifies the listings only while they live in this process, so the fingerprint
    // has no meaning in a later run. No resolver and a resolver without listings both give 0.
    fingerprint += std::to_string(reinterpret_cast<std::uintptr_t>(resolver ? resolver->Listings() : nullptr));
    // The defines go in as listed: the same symbols in another order give another fingerprint.
    if (const TStringList* defines = settings.GetDefines())
        for (int i = 0; i < defines->Count(); ++i) fingerprint += "\n" + defines->Strings(i);
    return fingerprint;
}

// Puts what was found into one comparable text, a field to a line, so that a change in any of
// these fields shows as a different answer. The last line holds two flags: "10" is a default array
// property without NoDefault.
std::string InheritedPropertyAnswer(const TOPascal_Property* found, bool isEvent) {
    if (!found) return "none";
    std::string answer = isEvent ? "event" : "property";
    for (const std::string* field :
         {&found->IndexParameters, &found->PropertyType, &found->IndexSpecifier, &found->ReadSpecifier,
          &found->WriteSpecifier, &found->StoredSpecifier, &found->DefaultValue, &found->ImplementsList})
        answer += "\n" + *field;
    answer += std::string("\n") + Flag(found->IsDefaultArrayProperty) + Flag(found->NoDefault);
    return answer;
}

bool ParseInputsStillHold(const UnitParseInputs& inputs, IqsDelphiParserSettings& settings) {
    if (inputs.settings != ParseSettingsText(settings)) return false;
    TStringList defines;
    defines.SetSorted(true);
    if (const TStringList* given = settings.GetDefines())
        for (int i = 0; i < given->Count(); ++i) defines.Add(given->Strings(i));
    // Only symbols the source tested matter. A new define that no conditional asked about leaves
    // the result valid.
    for (const TestedSymbol& symbol : inputs.symbols)
        if (IsAmongDefines(defines, symbol.name) != symbol.defined) return false;
    const IntfPtr<IqsFilenameResolver> resolver = settings.GetFilenameResolver();
    for (const IncludeLookup& include : inputs.includes) {
        // The search is repeated because a file added in an earlier directory can change which one
        // is found, even if the old file is untouched. An include not found before has an empty
        // path and must still not be found; it has no stamp to compare.
        if (FindIncludeFile(include.written, include.directory, resolver.get()) != include.path) return false;
        if (!include.path.empty() && SourceFileStamp(include.path) != include.stamp) return false;
    }
    return true;
}

// Puts each recorded question again to the present searcher and oracles and compares the texts.
// The answers must have been recorded in the same form, "0" or "1" or the text of
// InheritedPropertyAnswer. A missing oracle answers "0" and a missing searcher "none".
bool AnswersAcrossUnitsStillHold(const UnitParseInputs& inputs, IqsDelphiParserSettings& settings) {
    const IntfPtr<IqsPropertySearcher> searcher = settings.GetPropertySearcher();
    const IntfPtr<IqsEventTypeOracle> oracle = settings.GetEventTypeOracle();
    const IntfPtr<IqsDeclaredOracle> declared = settings.GetDeclaredOracle();
    for (const AskedAcrossUnits& asked : inputs.asked) {
        std::string answer;
        if (asked.kind == AskedAcrossUnits::Kind::EventType) {
            answer = Flag(oracle && oracle->IsEventType(asked.typeName));
        } else if (asked.kind == AskedAcrossUnits::Kind::Declared) {
            answer = Flag(declared && declared->IsDeclared(asked.typeName));
        } else {
            bool isEvent = false;
            std::string ownerName;
            std::string lastTypeName;
            // Kinds other than EventType and Declared are property questions; ClassProperty only
            // sets the first argument. isEvent is filled in by the search and becomes part of the
            // answer, so a property that turned into an event counts as changed.
            const TOPascal_Property* found =
                searcher ? searcher->FindProperty(asked.kind == AskedAcrossUnits::Kind::ClassProperty,
                                                  asked.propertyName, asked.typeName, isEvent, ownerName,
                                                  lastTypeName)
                         : nullptr;
            answer = InheritedPropertyAnswer(found, isEvent);
        }
        if (answer != asked.answer) return false;
    }
    return true;
}

}  // namespace vessaro
