#pragma once
// A compiled colouring script as the memo's colouring parser: the token
// codes of a text, kept until the text changes, and after an edit
// recoloured from the edited line on; or one line's codes from the numbered
// state the line above ended in (the numbers are the parser's, kept for the
// run; the Qt memo keeps them as Scintilla's line states).

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "editors/memo/memo_controller.h"
#include "editors/schemas/colour_script.h"
#include "editors/schemas/script_engine.h"

namespace vessaro {

class TqsScriptParser : public TInterfacedObject, public IqsSyntaxMemoParser {
public:
    TqsScriptParser(std::string name, ColourScript script);
    std::vector<int> TokenCodes(const std::string& text) override;
    int LineTokenCodes(std::string_view line, int state, std::vector<int>& codes, int& lineEndCode) override;

    const std::string& Name() const { return name_; }
    const ColourScript& Script() const { return script_; }
    // The looks the options dialog changes; they last for the run.
    ColourScript& Script() { return script_; }
    // The font the options dialog chose; empty and 0: the memo's own.
    const std::string& FontFamily() const { return fontFamily_; }
    int FontSize() const { return fontSize_; }
    void SetFont(const std::string& family, int size) {
        fontFamily_ = family;
        fontSize_ = size;
    }

private:
    // The number a line state is kept under, and back (an unknown number
    // is the start state).
    int StateNumber(const ScriptLineState& state);
    const ScriptLineState& StateOfNumber(int number) const;

    std::string name_;
    ColourScript script_;
    std::unique_ptr<ScriptColouring> colouring_;
    std::string fontFamily_;
    int fontSize_ = 0;
    std::vector<ScriptLineState> states_;
    std::map<std::pair<int, std::vector<int>>, int> stateNumbers_;
};

// Compiles the script text; raises EScriptError.
IntfPtr<TqsScriptParser> CompileScriptParser(const std::string& name, const std::string& text);

}  // namespace vessaro
