#pragma once
// The colouring engine: runs a compiled script over one line from the state
// the line starts in, giving a token code per byte and the state the next
// line starts in. A whole text is coloured line by line, so after an edit
// colouring restarts at the edited line and stops once a line ends in the
// state it ended in before.

#include <string>
#include <string_view>
#include <vector>

#include "editors/schemas/colour_script.h"

namespace vessaro {

// Where a line starts: the set states and the range token still open.
struct ScriptLineState {
    std::vector<int> states;  // sorted, each once
    int openRule = -1;        // index of an unclosed range rule, -1 when none
    bool operator==(const ScriptLineState& other) const {
        return openRule == other.openRule && states == other.states;
    }
    bool operator!=(const ScriptLineState& other) const { return !(*this == other); }
};

// Fills the script's rules by first byte, so a line's bytes are tried only
// against the rules that can start there; the compiler does it.
void IndexRules(ColourScript& script);

// Colours `line` (without its line end) into `codes` (resized to the line's
// length) and returns the state the next line starts in.
ScriptLineState ColourLine(const ColourScript& script, std::string_view line, const ScriptLineState& start,
                           std::vector<int>& codes);

// The token code of every byte of a text; line-end bytes take the code of a
// range that runs on over them, else 0.
std::vector<int> ColourText(const ColourScript& script, const std::string& text);

// A text's colouring kept line by line: Update recolours from the first
// changed line until a line starts in the state it started in before.
class ScriptColouring {
public:
    explicit ScriptColouring(const ColourScript& script) : script_(script) {}
    // Returns the first line whose codes changed (the line count when none).
    int Update(const std::string& text);
    const std::vector<int>& Codes() const { return codes_; }
    // Lines actually coloured by the last Update.
    int LinesColouredLastTime() const { return lastColoured_; }

private:
    const ColourScript& script_;
    std::string text_;
    std::vector<int> codes_;
    std::vector<size_t> lineStarts_;
    std::vector<ScriptLineState> startStates_;  // one per line, plus the end
    int lastColoured_ = 0;
};

// A run of equal codes, as the tools print them.
struct ScriptRun {
    int offset;
    int length;
    int code;
};
std::vector<ScriptRun> RunsOf(const std::vector<int>& codes);

}  // namespace vessaro
