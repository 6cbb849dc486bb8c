// text find | text replace: the text editors' search over a file's bytes,
// with the options of the find and replace windows.

#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "editors/memo/syntax_memo.h"
#include "editors/text/replace_presenter.h"
#include "editors/text/text_search.h"
#include "foundation/base/errors.h"
#include "tools/tool_commands.h"

namespace vessaro::tool {

namespace {

// The kSearch flags joined by "or", and the plain arguments in the order given.
struct TextSearchArguments {
    int flags = 0;
    std::vector<std::string> rest;
};

// The options in front, then the expected number of plain arguments.
TextSearchArguments ParseTextSearchArguments(const std::vector<std::string>& args, size_t plain, const char* usage) {
    TextSearchArguments parsed;
    // Options count only while no plain argument has been seen, so "text find foo --case" takes
    // --case as the file name. A search text may thus start with dashes only where it is no
    // option: "--" alone passes as plain text, being too short for the option test.
    for (const std::string& arg : args) {
        if (parsed.rest.empty() && arg == "--case")
            parsed.flags |= kSearchCaseSensitive;
        else if (parsed.rest.empty() && arg == "--words")
            parsed.flags |= kSearchWholeWords;
        else if (parsed.rest.empty() && arg == "--regex")
            parsed.flags |= kSearchRegex;
        else if (parsed.rest.empty() && arg == "--back")
            parsed.flags |= kSearchBackwards;
        else if (parsed.rest.empty() && arg.size() > 2 && arg.compare(0, 2, "--") == 0)
            throw Exception("Unknown option " + arg + "; usage: vessaro-tool " + usage);
        else
            parsed.rest.push_back(arg);
    }
    // Both failures here throw instead of returning a code; the caller gets an Exception carrying
    // the usage text.
    if (parsed.rest.size() != plain) throw Exception(std::string("usage: vessaro-tool ") + usage);
    return parsed;
}

const char* const kTextFindUsage = "text find [--case] [--words] [--regex] [--back] <text> <file>";
const char* const kTextReplaceUsage = "text replace [--case] [--words] [--regex] [--back] <text> <replacement> <file>";

int RunTextFind(const std::vector<std::string>& args, std::ostream& out) {
    const TextSearchArguments parsed = ParseTextSearchArguments(args, 2, kTextFindUsage);
    TqsSyntaxMemo memo;
    memo.LoadFromFile(parsed.rest[1]);
    // The text comes from the memo, not from the file, so that match positions fit the memo's
    // LineOfPosition and LineStart.
    const std::string text = memo.GetText();
    const TextSearch search(parsed.rest[0], parsed.flags);
    const bool back = parsed.flags & kSearchBackwards;
    // A forward search starts at 0, a backward one at the end of the text. The position may equal
    // the text length, since an empty match can lie there.
    for (int position = back ? static_cast<int>(text.size()) : 0; position >= 0 && position <= memo.TextLength();) {
        const std::optional<TextMatch> match = search.Find(text, position);
        if (!match) break;
        const int line = memo.LineOfPosition(match->start);
        out << line + 1 << ':' << match->start - memo.LineStart(line) + 1 << ' ' << match->length << '\n';
        // The next search goes on from the near edge of the match: forwards, one at 3 of length 2
        // continues at 5. An empty match moves one further, or it would be found again without
        // end. Backwards, an empty match at 0 gives -1, which ends the loop.
        if (back)
            position = match->length == 0 ? match->start - 1 : match->start;
        else
            position = match->End() + (match->length == 0 ? 1 : 0);
    }
    return 0;
}

int RunTextReplace(const std::vector<std::string>& args, std::ostream& out) {
    const TextSearchArguments parsed = ParseTextSearchArguments(args, 3, kTextReplaceUsage);
    // Nothing else uses this object; it is built before the file is loaded so that a wrong
    // expression costs no work.
    const TextSearch check(parsed.rest[0], parsed.flags);  // a bad expression stops here
    TqsSyntaxMemo memo;
    memo.LoadFromFile(parsed.rest[2]);
    TqsFindReplaceDialogSettings settings;
    settings.flags = parsed.flags;
    TReplacePresenter window(memo, settings);
    window.Show("");
    // The texts are set after Show, so they replace whatever the window put in its fields on
    // opening, and before ReplaceAll, which takes its input from the window.
    window.findText = parsed.rest[0];
    window.replaceText = parsed.rest[1];
    const int count = window.ReplaceAll();
    window.Close();
    // The result goes to the output; this command does not save it to the file.
    out << memo.GetText();
    out.flush();  // the text first, then the count
    std::cerr << count << (count == 1 ? " replacement\n" : " replacements\n");
    return 0;
}

}  // namespace

void AddTextCommands(CommandTable& table) {
    table.push_back({"text find", "[--case] [--words] [--regex] [--back] <text> <file>",
                     "prints each match of the text editors' search as <line>:<column> <length>, from 1",
                     kAnyArgumentCount, RunTextFind});
    table.push_back({"text replace", "[--case] [--words] [--regex] [--back] <text> <replacement> <file>",
                     "writes the file as Replace All leaves it; the count goes to standard error",
                     kAnyArgumentCount, RunTextReplace});
}

}  // namespace vessaro::tool
