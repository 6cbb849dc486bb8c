// The colouring parser over a compiled script.

#include "editors/schemas/script_parser.h"

#include "editors/schemas/script_compiler.h"

namespace vessaro {

// Serves codes for a whole text through `colouring_`, or for one line from a numbered state.
// `colouring_` refers to the member `script_`, which must stay declared before it. Numbers index
// `states_`, and `stateNumbers_` maps back.
TqsScriptParser::TqsScriptParser(std::string name, ColourScript script)
    : name_(std::move(name)), script_(std::move(script)), colouring_(std::make_unique<ScriptColouring>(script_)) {
    // Number 0 is the start state: no open range, no states set.
    states_.emplace_back();
    stateNumbers_[{-1, {}}] = 0;
}

std::vector<int> TqsScriptParser::TokenCodes(const std::string& text) {
    colouring_->Update(text);
    return colouring_->Codes();
}

int TqsScriptParser::LineTokenCodes(std::string_view line, int state, std::vector<int>& codes, int& lineEndCode) {
    const ScriptLineState after = ColourLine(script_, line, StateOfNumber(state), codes);
    // Line-end bytes take the code of a range that runs on over them.
    lineEndCode = after.openRule >= 0 ? script_.rules[static_cast<size_t>(after.openRule)].code : 0;
    return StateNumber(after);
}

int TqsScriptParser::StateNumber(const ScriptLineState& state) {
    // The new number is the size before push_back, so it equals the state's index.
    const auto [found, added] =
        stateNumbers_.try_emplace({state.openRule, state.states}, static_cast<int>(states_.size()));
    if (added) states_.push_back(state);
    return found->second;
}

const ScriptLineState& TqsScriptParser::StateOfNumber(int number) const {
    // Zero, negative and too large numbers all give the start state.
    return number > 0 && number < static_cast<int>(states_.size()) ? states_[static_cast<size_t>(number)] : states_[0];
}

IntfPtr<TqsScriptParser> CompileScriptParser(const std::string& name, const std::string& text) {
    return IntfPtr<TqsScriptParser>(new TqsScriptParser(name, CompileColourScript(text)));
}

}  // namespace vessaro
