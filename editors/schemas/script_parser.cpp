// The colouring parser over a compiled script.

#include "editors/schemas/script_parser.h"

#include "editors/schemas/script_compiler.h"

namespace vessaro {

TqsScriptParser::TqsScriptParser(std::string name, ColourScript script)
    : name_(std::move(name)), script_(std::move(script)), colouring_(std::make_unique<ScriptColouring>(script_)) {}

std::vector<int> TqsScriptParser::TokenCodes(const std::string& text) {
    colouring_->Update(text);
    return colouring_->Codes();
}

IntfPtr<TqsScriptParser> CompileScriptParser(const std::string& name, const std::string& text) {
    return IntfPtr<TqsScriptParser>(new TqsScriptParser(name, CompileColourScript(text)));
}

}  // namespace vessaro
