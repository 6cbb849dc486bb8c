// The language scripts' parsers, each compiled once.

#include "editors/schemas/language_scripts.h"

#include <map>

#include "foundation/base/ansi_text.h"

namespace vessaro {

IntfPtr<TqsScriptParser> LanguageScriptParser(const std::string& name) {
    static std::map<std::string, IntfPtr<TqsScriptParser>>* parsers =
        new std::map<std::string, IntfPtr<TqsScriptParser>>;  // kept to the end of the run
    for (const LanguageScriptText& script : LanguageScriptTexts()) {
        if (!SameText(script.name, name)) continue;
        IntfPtr<TqsScriptParser>& parser = (*parsers)[script.name];
        if (!parser) parser = CompileScriptParser(script.name, script.text);
        return parser;
    }
    return {};
}

}  // namespace vessaro
