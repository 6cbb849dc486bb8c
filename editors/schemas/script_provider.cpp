// The script provider: installed add-ins first, then scripts generated
// from schemas, each name tried once per run.

#include "editors/schemas/script_provider.h"

#include "editors/schemas/script_addins.h"
#include "editors/schemas/script_compiler.h"
#include "editors/schemas/script_sections.h"
#include "foundation/documents/schema.h"
#include "foundation/documents/schema_lookup.h"
#include "foundation/logging/log_task.h"
#include "foundation/logging/logger.h"
#include "framework/components/program_directories.h"

namespace vessaro {

// Finds the colouring parser for a name by asking the installed add-ins first and, when they have
// none, generating a script from the schema of that name and compiling it. Generated parsers are
// kept under the upper-case name, while the add-ins are asked again on each call. The sections
// text is loaded for the first script built and shared by the later ones.
std::string ShortDateText(std::time_t moment) {
    std::tm local{};
    localtime_r(&moment, &local);
    char text[64];
    // strftime gives 0 when the date does not fit the buffer, and the result is then an empty
    // string.
    size_t length = std::strftime(text, sizeof text, "%x", &local);
    return std::string(text, length);
}

TqsSyntaxMemoScriptProvider::TqsSyntaxMemoScriptProvider(ScriptProviderHooks hooks) : hooks_(std::move(hooks)) {
    // Just the hooks left empty are filled, so a caller can replace one, say the clock, and keep
    // the other defaults. The methods below call the hooks without checking them, which relies on
    // this.
    if (!hooks_.installedParser) hooks_.installedParser = [](const std::string& name) { return InstalledScriptParser(name); };
    if (!hooks_.findSchema) hooks_.findSchema = [](const std::string& name) { return FindDTDByName(name); };
    if (!hooks_.programDirectory) hooks_.programDirectory = [] { return ProgramDirectory(); };
    if (!hooks_.clock) hooks_.clock = [] { return std::time(nullptr); };
}

IntfPtr<TqsScriptParser> TqsSyntaxMemoScriptProvider::GetParser(const std::string& name) {
    if (IntfPtr<TqsScriptParser> installed = hooks_.installedParser(name)) return installed;
    return BuildParserFromSchema(name);
}

IntfPtr<TqsScriptParser> TqsSyntaxMemoScriptProvider::BuildParserFromSchema(const std::string& name) {
    const std::string key = UpperCase(name);
    // A name that failed before is in tried_ but not in generated_, so it gives nil without
    // another schema lookup or a second warning.
    if (tried_.count(key)) {
        auto found = generated_.find(key);
        return found != generated_.end() ? found->second : IntfPtr<TqsScriptParser>();
    }
    // Entered before the lookup, so an unknown schema or an exception below also counts as the one
    // try.
    tried_.insert(key);
    TSGML_DTD* schema = hooks_.findSchema(name);
    if (!schema) return {};
    try {
        IntfPtr<TqsScriptParser> parser = CompileScriptParser(name, BuildScript(*schema));
        generated_[key] = parser;
        return parser;
    } catch (const EScriptError& e) {
        Logger().LogUserWarning("The colouring script of \"" + name + "\" does not compile: line " +
                                std::to_string(e.Line()) + ", column " + std::to_string(e.Column()) + ": " +
                                e.Text() + " (sections file " + sectionsFile_ + ")");
        return {};
    } catch (const std::exception& e) {
        Logger().LogUserWarning("No colouring script for \"" + name + "\": " + e.what());
        return {};
    }
}

std::string TqsSyntaxMemoScriptProvider::BuildScript(const TSGML_DTD& schema) {
    const std::string file = hooks_.programDirectory() + "Sections.txt";
    // Reads the file again only when the directory hook leads to a different path.
    if (!sectionsLoaded_ || !SameText(file, sectionsFile_)) {
        sectionsLoaded_ = true;
        sectionsFile_ = file;
        sections_ = LoadScriptSections(file);
    }
    TLogTask task("Building script for: " + schema.Name);
    std::string text = GenerateSchemaScript(schema, sections_, ShortDateText(hooks_.clock()));
    // An empty script leaves the task without its success mark but is still returned and handed to
    // the compiler.
    if (!text.empty()) task.Succeeded();
    return text;
}

TqsSyntaxMemoScriptProvider& ScriptProvider() {
    static TqsSyntaxMemoScriptProvider* provider = new TqsSyntaxMemoScriptProvider;  // lives to the end of the run
    return *provider;
}

}  // namespace vessaro
