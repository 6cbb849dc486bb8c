// links: the links of a directory of HTML pages checked against the files
// they name, and (with --chm) the Local entries of its contents and index
// files against what the compiled help file holds.

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/files/file_io.h"
#include "project/compilers/compiler_process.h"
#include "tools/tool_commands.h"

namespace vessaro::tool {

namespace {

namespace fs = std::filesystem;

// The values of the attributes named (lower case) in every tag of the text.
std::vector<std::string> AttributeValues(const std::string& text, const std::vector<std::string>& names) {
    // The search runs on the lower-case copy while the values are cut from the text itself, which
    // keeps their letter case. This needs both strings to have the same length, so that one
    // position fits both.
    const std::string lower = LowerCase(text);
    std::vector<std::string> values;
    // One pass for each name, so the values come grouped by name and not in the order of the text:
    // with href and src, the href values come first.
    for (const std::string& name : names) {
        std::size_t at = 0;
        while ((at = lower.find(name, at)) != std::string::npos) {
            const std::size_t start = at;
            at += name.size();
            // The name must follow white space, which keeps "data-href" from counting as href. A
            // match at the very start of the text is passed over too.
            if (start == 0 || !(lower[start - 1] == ' ' || lower[start - 1] == '\t' || lower[start - 1] == '\n' ||
                                lower[start - 1] == '\r'))
                continue;
            std::size_t p = at;
            while (p < text.size() && (text[p] == ' ' || text[p] == '\t')) ++p;
            // Rejects longer names that merely begin with this one: after "href" in "hreflang="
            // comes an "l", not "=". The search then goes on behind the match.
            if (p >= text.size() || text[p] != '=') continue;
            ++p;
            while (p < text.size() && (text[p] == ' ' || text[p] == '\t')) ++p;
            if (p >= text.size() || (text[p] != '"' && text[p] != '\'')) continue;
            // The value ends at the same quote character that opened it, so an apostrophe inside
            // double quotes stays part of it. When there is no closing quote, the search for this
            // name ends.
            const std::size_t close = text.find(text[p], p + 1);
            if (close == std::string::npos) break;
            values.push_back(text.substr(p + 1, close - p - 1));
            // Goes on from the closing quote, so that the name occurring inside the value just
            // taken is not matched.
            at = close;
        }
    }
    return values;
}

// Tells which links name no file to look up. Besides the listed schemes, which are compared in any
// letter case at the start of the link only, these are empty links and those that are just a
// fragment, like "#top".
bool IsExternal(const std::string& link) {
    const std::string lower = LowerCase(link);
    for (const char* scheme : {"http:", "https:", "ftp:", "mailto:", "javascript:", "ms-its:", "mk:", "res:", "news:"})
        if (lower.rfind(scheme, 0) == 0) return true;
    return link.empty() || link[0] == '#';
}

// The file part of a link: without fragment and query, "%xx" decoded.
std::string LinkedFile(const std::string& link) {
    // Cut before decoding, so an encoded "#" stays in the name: "a%23b.htm#top" is cut to
    // "a%23b.htm" and decoded to "a#b.htm".
    std::string file = link.substr(0, link.find_first_of("#?"));
    std::string decoded;
    for (std::size_t i = 0; i < file.size(); ++i) {
        // Needs two hexadecimal digits after the sign; otherwise the "%" is kept, as in "50%". The
        // casts are needed because std::isxdigit is undefined for negative char values.
        if (file[i] == '%' && i + 2 < file.size() && std::isxdigit(static_cast<unsigned char>(file[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(file[i + 2]))) {
            // "%20" gives 32, a space. The two digits are skipped here and the sign by the loop.
            decoded += static_cast<char>(std::stoi(file.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            decoded += file[i];
        }
    }
    return decoded;
}

// The extensions have to be given in lower case and with their dot, since that of each file is
// compared in that form. Subdirectories are included.
std::vector<fs::path> FilesWithExtensions(const fs::path& directory, const std::set<std::string>& extensions) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(directory))
        if (entry.is_regular_file() && extensions.count(LowerCase(entry.path().extension().string())))
            files.push_back(entry.path());
    // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

int CheckLinks(const std::vector<std::string>& args, std::ostream& out) {
    std::string directory;
    std::string chm;
    bool understood = true;
    for (std::size_t i = 0; understood && i < args.size(); ++i) {
        // A --chm without a file name, another word starting with "-" or a second directory ends
        // up in the last branch and leads to the usage message.
        if (args[i] == "--chm" && i + 1 < args.size())
            chm = args[++i];
        else if (directory.empty() && !args[i].starts_with("-"))
            directory = args[i];
        else
            understood = false;
    }
    if (!understood || directory.empty() || !fs::is_directory(directory)) {
        std::cerr << "vessaro-tool: usage: vessaro-tool links DIR [--chm FILE]\n";
        return 2;
    }
    try {
        int pages = 0;
        int links = 0;
        int faults = 0;
        for (const fs::path& page : FilesWithExtensions(directory, {".htm", ".html"})) {
            ++pages;
            for (const std::string& link : AttributeValues(ReadFileBytes(page.string()), {"href", "src"})) {
                // External links are left out of the link count as well.
                if (IsExternal(link)) continue;
                ++links;
                const std::string file = LinkedFile(link);
                // Links are resolved from the directory of their page, not from the one given. A
                // link that is only a query, like "?x=1", has no file part and is counted but
                // never dead.
                if (file.empty() || fs::is_regular_file(page.parent_path() / file)) continue;
                ++faults;
                out << "dead " << fs::relative(page, directory).generic_string() << ": " << link << '\n';
            }
        }
        int locals = 0;
        if (!chm.empty()) {
            const TCompilerRun list = RunCompilerProcess({"chmls", "-n", "list", chm}, ".", {});
            // Without a listing the set of held names would be empty and the Local entries would
            // be reported as missing, so a failed run ends the check.
            if (list.ExitCode != 0) throw Exception("chmls could not list " + chm + ": " + list.Output);
            std::set<std::string> held;
            std::size_t at = 0;
            while (at < list.Output.size()) {
                std::size_t end = list.Output.find('\n', at);
                // The last line may lack its line feed; it then reaches to the end of the output,
                // and the step past it ends the loop.
                if (end == std::string::npos) end = list.Output.size();
                std::string name = list.Output.substr(at, end - at);
                while (!name.empty() && (name.back() == '\r' || name.back() == ' ')) name.pop_back();
                // Only lines that begin with "/" are taken as names. They are stored without it
                // and in lower case: "/Topics/A.htm" becomes "topics/a.htm".
                if (!name.empty() && name[0] == '/') held.insert(LowerCase(name.substr(1)));
                at = end + 1;
            }
            for (const fs::path& file : FilesWithExtensions(directory, {".hhc", ".hhk"})) {
                const std::string text = ReadFileBytes(file.string());
                const std::string lower = LowerCase(text);
                std::size_t p = 0;
                while ((p = lower.find("<param", p)) != std::string::npos) {
                    const std::size_t end = lower.find('>', p);
                    if (end == std::string::npos) break;
                    // Cutting out the single tag ensures that the name and the value read below
                    // belong together.
                    const std::string tag = text.substr(p, end - p);
                    // Moved on before the checks, so that each "continue" below resumes behind
                    // this tag and cannot find it again.
                    p = end;
                    const std::vector<std::string> names = AttributeValues(tag, {"name"});
                    if (names.empty() || !SameText(names[0], "Local")) continue;
                    const std::vector<std::string> values = AttributeValues(tag, {"value"});
                    if (values.empty()) continue;
                    ++locals;
                    // Brought to the form of the held names: "Topics/A.htm#x" loses its fragment
                    // and is looked up as "topics/a.htm".
                    if (held.count(LowerCase(LinkedFile(values[0])))) continue;
                    ++faults;
                    out << "missing " << fs::relative(file, directory).generic_string() << ": " << values[0] << '\n';
                }
            }
        }
        // The count of locals appears only with --chm, because without it none are checked. Faults
        // add up dead links and missing locals.
        out << pages << " pages, " << links << " links" << (chm.empty() ? "" : ", " + std::to_string(locals) + " locals")
            << ", " << faults << " faults\n";
        return faults == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        // An error on the way ends the run without the summary line; findings printed before it
        // remain in the output.
        std::cerr << "vessaro-tool: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace

void AddLinkCheckCommands(CommandTable& table) {
    table.push_back({"links", "DIR [--chm FILE]",
                     "checks every link (href, src) of the HTML pages below DIR against the files it names and "
                     "prints 'dead <page>: <link>' for each that names none; with --chm, checks each Local of the "
                     "contents and index files below DIR against the names the compiled help file holds (chmls) "
                     "and prints 'missing <file>: <local>'; then '<N> pages, <M> links[, <L> locals], <F> faults'; "
                     "exit code 1 on a fault",
                     kAnyArgumentCount, CheckLinks});
}

}  // namespace vessaro::tool
