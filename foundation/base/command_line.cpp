/*
 * Scans the text once with a single index, cutting one argument per round of the outer loop; a
 * quote only toggles a flag, so a quoted piece may sit inside an argument.
 */
#include "foundation/base/command_line.h"

namespace vessaro {

std::vector<std::string> SplitCommandLine(std::string_view text) {
    std::vector<std::string> args;
    size_t i = 0;
    const size_t n = text.size();
    while (true) {
        while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
        if (i >= n) break;
        std::string arg;
        bool quoted = false;
        while (i < n && (quoted || (text[i] != ' ' && text[i] != '\t'))) {
            if (text[i] == '\\') {
                size_t slashes = 0;
                while (i < n && text[i] == '\\') ++slashes, ++i;
                // With two backslashes one is written and the quote is left for the next round to
                // toggle grouping; with three, one backslash and a literal quote are written.
                if (i < n && text[i] == '"') {
                    arg.append(slashes / 2, '\\');
                    if (slashes % 2 == 1) {
                        arg.push_back('"');
                        ++i;
                    }
                } else {
                    arg.append(slashes, '\\');
                }
            } else if (text[i] == '"') {
                if (quoted && i + 1 < n && text[i + 1] == '"') {
                    arg.push_back('"');
                    i += 2;
                } else {
                    quoted = !quoted;
                    ++i;
                }
            } else {
                arg.push_back(text[i++]);
            }
        }
        // Reached for a bare pair of quotes too, which gives an empty argument.
        args.push_back(std::move(arg));
    }
    return args;
}

}  // namespace vessaro
