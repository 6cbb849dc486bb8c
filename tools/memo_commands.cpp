// memo lines: a file as the editors' memo sees it, line by line with the
// line end that closes each line, every byte as loaded.

#include <ostream>
#include <string>
#include <vector>

#include "editors/memo/syntax_memo.h"
#include "editors/memo/text_lines.h"
#include "tools/tool_commands.h"

namespace vessaro::tool {

namespace {

const char* LineEndName(const std::string& text, int position) {
    switch (LineEndLengthAt(text, position)) {
        case 2: return "CRLF";
        case 1: return text[static_cast<size_t>(position)] == '\r' ? "CR" : "LF";
        default: return "none";
    }
}

int PrintMemoLines(const std::vector<std::string>& args, std::ostream& out) {
    TqsSyntaxMemo memo;
    memo.LoadFromFile(args[0]);
    const std::string text = memo.GetText();
    out << memo.LineCount() << " lines, " << memo.TextLength() << " bytes, line end "
        << LineEndName(memo.LineBreak(), 0) << "\n";
    for (int line = 0; line < memo.LineCount(); ++line) {
        const std::string lineText = memo.LineText(line);
        const int end = memo.LineStart(line) + static_cast<int>(lineText.size());
        out << line + 1 << "\t" << LineEndName(text, end) << "\t" << lineText << "\n";
    }
    return 0;
}

}  // namespace

void AddMemoCommands(CommandTable& table) {
    table.push_back({"memo lines", "<file>",
                     "prints a file's lines as the editors' memo counts them, with the line end of each", 1,
                     PrintMemoLines});
}

}  // namespace vessaro::tool
