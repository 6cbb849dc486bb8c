#pragma once
// The script provider: the colouring parser for a name. An installed
// script add-in of that name wins; otherwise, when a schema of that name is
// known, a script is generated from it with the sections file beside the
// program, compiled and kept for the run. Each name is tried once.

#include <ctime>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "editors/schemas/script_generator.h"
#include "editors/schemas/script_parser.h"
#include "foundation/base/ansi_text.h"
#include "foundation/base/guid.h"

namespace vessaro {

class TSGML_DTD;

inline constexpr TGUID kScriptProviderServiceGUID = TGUID::Parse("{35C67577-D198-11D2-9582-0080ADC83DCD}");
inline constexpr TGUID kSchemaAwareScriptProviderGUID = TGUID::Parse("{EEFC4E21-4CCA-11D3-9644-000000000000}");

// What the provider asks the world; every member has a default.
struct ScriptProviderHooks {
    // The parser of an installed script add-in of that name, nil when none.
    std::function<IntfPtr<TqsScriptParser>(const std::string& name)> installedParser;
    // FindDTDByName by default.
    std::function<TSGML_DTD*(const std::string& name)> findSchema;
    // The program's directory with its trailing "/".
    std::function<std::string()> programDirectory;
    // The moment whose date ("%x", the user's short date) the script carries.
    std::function<std::time_t()> clock;
};

class TqsSyntaxMemoScriptProvider {
public:
    explicit TqsSyntaxMemoScriptProvider(ScriptProviderHooks hooks = {});

    // Nil when no add-in has the name and no script could be made for it; a
    // script that does not compile logs a user warning naming it with the
    // compiler's line, column and text.
    IntfPtr<TqsScriptParser> GetParser(const std::string& name);
    bool WasTried(const std::string& name) const { return tried_.count(UpperCase(name)) > 0; }

private:
    IntfPtr<TqsScriptParser> BuildParserFromSchema(const std::string& name);
    std::string BuildScript(const TSGML_DTD& schema);

    ScriptProviderHooks hooks_;
    std::set<std::string> tried_;  // upper-case names
    std::map<std::string, IntfPtr<TqsScriptParser>> generated_;
    bool sectionsLoaded_ = false;
    std::string sectionsFile_;
    ScriptSections sections_;
};

// The date of the moment in the user's short format ("%x").
std::string ShortDateText(std::time_t moment);

// The program's provider, made on first use with the default hooks.
TqsSyntaxMemoScriptProvider& ScriptProvider();

}  // namespace vessaro
