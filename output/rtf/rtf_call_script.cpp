/*
 * Plays a text script on an RTF writer, one call per line. RunRTFCallScript cuts a line at its
 * tabs, finds the first field in the table that Calls() holds, compares the argument count, turns
 * the escapes into bytes and only then runs the table's lambda on the writer. Errors found on the
 * way go through Refuse, which puts the line number in front of the message. There is no rollback:
 * when a line is refused, the calls of the lines before it have already reached the writer.
 */
#include "output/rtf/rtf_call_script.h"

#include <functional>
#include <map>
#include <vector>

#include "foundation/base/int_conversion.h"
#include "output/rtf/rtf_writer.h"

namespace vessaro {

namespace {

using TArguments = std::vector<std::string>;

// run indexes its arguments without a check, so argumentCount must cover the highest index the
// lambda uses; the caller compares the counts first.
struct TCall {
    std::size_t argumentCount;
    std::function<void(IqsRTFWriter&, const TArguments&)> run;
};

// Being noreturn, it lets the code after a failed check rely on that check, and the default case
// in Unescaped needs no break.
[[noreturn]] void Refuse(int line, const std::string& text) {
    throw EConvertError("Line " + std::to_string(line) + ": " + text);
}

// -1 keeps a character that is no digit apart from the valid value 0.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Takes a field already cut at the tabs, so a tab or line feed made from an escape becomes part of
// the argument and separates nothing.
std::string Unescaped(std::string_view text, int line) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            result += text[i];
            continue;
        }
        // The step onto the escape letter comes before the test, so text[i] in the switch is
        // within the text.
        if (++i == text.size()) Refuse(line, "a backslash ends the argument");
        switch (text[i]) {
            case 't': result += '\t'; break;
            case 'r': result += '\r'; break;
            case 'n': result += '\n'; break;
            case '\\': result += '\\'; break;
            case 'x': {
                // The bounds are tested before the read, so a text ending in "\x" or "\x4" gives
                // -1 and is refused.
                const int high = i + 1 < text.size() ? HexDigit(text[i + 1]) : -1;
                const int low = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
                if (high < 0 || low < 0) Refuse(line, "\\x needs two hexadecimal digits");
                // "\xE9" gives 14 * 16 + 9 = 233 as one byte. Skipping two leaves i on the last
                // digit, and the loop's own step moves past it.
                result += static_cast<char>(high * 16 + low);
                i += 2;
                break;
            }
            default: Refuse(line, std::string("unknown escape \\") + text[i]);
        }
    }
    return result;
}

const std::map<std::string, TCall>& Calls() {
    using W = IqsRTFWriter;
    using A = TArguments;
    // Built at the first call and shared by later ones. Numeric arguments are converted inside the
    // lambdas, so a bad number shows up only when the call runs.
    static const std::map<std::string, TCall> calls = {
        {"WriteRaw", {1, [](W& w, const A& a) { w.WriteRaw(a[0]); }}},
        {"WriteRawSpaced", {1, [](W& w, const A& a) { w.WriteRawSpaced(a[0]); }}},
        {"WriteEscaped", {1, [](W& w, const A& a) { w.WriteEscaped(a[0]); }}},
        {"WriteButton", {2, [](W& w, const A& a) { w.WriteButton(a[0], a[1]); }}},
        {"WriteEscapedLines", {1, [](W& w, const A& a) { w.WriteEscapedLines(a[0]); }}},
        {"WriteControlWord", {1, [](W& w, const A& a) { w.WriteControlWord(a[0]); }}},
        {"WriteControlWordNumber", {2, [](W& w, const A& a) { w.WriteControlWordNumber(a[0], StrToInt(a[1])); }}},
        {"WriteSemicolon", {0, [](W& w, const A&) { w.WriteSemicolon(); }}},
        {"BeginGroup", {0, [](W& w, const A&) { w.BeginGroup(); }}},
        {"EndGroup", {0, [](W& w, const A&) { w.EndGroup(); }}},
        {"WriteText", {1, [](W& w, const A& a) { w.WriteText(a[0]); }}},
        {"WriteTextLines", {1, [](W& w, const A& a) { w.WriteTextLines(a[0]); }}},
        {"WriteEmbeddedMacro", {1, [](W& w, const A& a) { w.WriteEmbeddedMacro(a[0]); }}},
        {"WriteNormalizedText", {1, [](W& w, const A& a) { w.WriteNormalizedText(a[0]); }}},
        {"WriteEntityText", {1, [](W& w, const A& a) { w.WriteEntityText(a[0]); }}},
        {"WriteEntityTextLines", {1, [](W& w, const A& a) { w.WriteEntityTextLines(a[0]); }}},
        {"WriteBorderLine", {1, [](W& w, const A& a) { w.WriteBorderLine(StrToInt(a[0])); }}},
        {"BoldOn", {0, [](W& w, const A&) { w.BoldOn(); }}},
        {"BoldOff", {0, [](W& w, const A&) { w.BoldOff(); }}},
        {"UnderlineOn", {0, [](W& w, const A&) { w.UnderlineOn(); }}},
        {"UnderlineOff", {0, [](W& w, const A&) { w.UnderlineOff(); }}},
        {"ItalicOn", {0, [](W& w, const A&) { w.ItalicOn(); }}},
        {"ItalicOff", {0, [](W& w, const A&) { w.ItalicOff(); }}},
        {"WritePar", {0, [](W& w, const A&) { w.WritePar(); }}},
        {"WritePard", {0, [](W& w, const A&) { w.WritePard(); }}},
        {"WriteKeepNext", {0, [](W& w, const A&) { w.WriteKeepNext(); }}},
        {"WriteParPard", {0, [](W& w, const A&) { w.WriteParPard(); }}},
        {"WriteMacroHotspot", {5, [](W& w, const A& a) { w.WriteMacroHotspot(a[0], a[1], a[2], a[3], a[4]); }}},
        {"WriteJump", {2, [](W& w, const A& a) { w.WriteJump(a[0], a[1]); }}},
        {"WriteJumpToFile", {4, [](W& w, const A& a) { w.WriteJumpToFile(a[0], a[1], a[2], a[3]); }}},
        {"WritePopup", {2, [](W& w, const A& a) { w.WritePopup(a[0], a[1]); }}},
        {"WriteFootnote", {2, [](W& w, const A& a) { w.WriteFootnote(a[0][0], a[1]); }}},
        {"WriteSuperFootnote", {2, [](W& w, const A& a) { w.WriteSuperFootnote(a[0][0], a[1]); }}},
        {"SetAtParagraphStart", {1, [](W& w, const A& a) { w.SetAtParagraphStart(StrToInt(a[0]) != 0); }}},
    };
    return calls;
}

}  // namespace

void RunRTFCallScript(std::string_view script, IqsRTFWriter& writer) {
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < script.size()) {
        std::size_t end = script.find('\n', start);
        // A last line without a line feed runs to the end of the script; start then becomes size +
        // 1, which ends the loop.
        if (end == std::string_view::npos) end = script.size();
        std::string_view line = script.substr(start, end - start);
        start = end + 1;
        // Counted before blank lines are skipped, so that messages give the line's place in the
        // script.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;

        std::vector<std::string_view> fields;
        // Empty fields are kept: a name followed by a single tab gives two fields, that is, one
        // empty argument. At least the name is pushed, so fields.size() - 1 below cannot wrap.
        for (std::size_t from = 0;;) {
            const std::size_t tab = line.find('\t', from);
            fields.push_back(line.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from));
            if (tab == std::string_view::npos) break;
            from = tab + 1;
        }
        const std::string name(fields[0]);
        const auto found = Calls().find(name);
        if (found == Calls().end()) Refuse(lineNumber, "unknown writer call \"" + name + "\"");
        const TCall& call = found->second;
        if (fields.size() - 1 != call.argumentCount)
            Refuse(lineNumber, name + " takes " + std::to_string(call.argumentCount) + " arguments, " +
                                   std::to_string(fields.size() - 1) + " given");
        TArguments arguments;
        for (std::size_t i = 1; i < fields.size(); ++i) arguments.push_back(Unescaped(fields[i], lineNumber));
        // The lambdas read a[0][0]. The size is taken after unescaping, so "\xA7", four characters
        // in the script, passes as one byte.
        if ((name == "WriteFootnote" || name == "WriteSuperFootnote") && arguments[0].size() != 1)
            Refuse(lineNumber, name + " needs a footnote character of one byte");
        try {
            call.run(writer, arguments);
        } catch (const EConvertError& e) {
            // Raised again with the line number in front. The other Refuse calls stand outside the
            // try, so their number is not added twice.
            Refuse(lineNumber, e.Message());
        }
    }
}

}  // namespace vessaro
