// The Local entries of the contents and index files of a directory checked
// against what a compiled HTML Help file holds, for `links --chm`.

#include <stdlib.h>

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
#include "tools/chm_locals.h"

namespace vessaro::tool {

namespace {

namespace fs = std::filesystem;

// The values of the attributes named (lower case) in every tag of the text.
std::vector<std::string> AttributeValues(const std::string& text, const std::vector<std::string>& names) {
    // Names are searched in the lowered copy but values are cut from the original text, so both
    // must keep the same offsets. Values come grouped by name in the order of names, then by
    // position.
    const std::string lower = LowerCase(text);
    std::vector<std::string> values;
    for (const std::string& name : names) {
        std::size_t at = 0;
        while ((at = lower.find(name, at)) != std::string::npos) {
            const std::size_t start = at;
            at += name.size();
            // Whitespace must stand before the name, so searching for "name" does not match inside
            // "filename".
            if (start == 0 || !(lower[start - 1] == ' ' || lower[start - 1] == '\t' || lower[start - 1] == '\n' ||
                                lower[start - 1] == '\r'))
                continue;
            std::size_t p = at;
            while (p < text.size() && (text[p] == ' ' || text[p] == '\t')) ++p;
            if (p >= text.size() || text[p] != '=') continue;
            ++p;
            while (p < text.size() && (text[p] == ' ' || text[p] == '\t')) ++p;
            // Only quoted values count; either quote character opens a value and the same one must
            // close it.
            if (p >= text.size() || (text[p] != '"' && text[p] != '\'')) continue;
            const std::size_t close = text.find(text[p], p + 1);
            if (close == std::string::npos) break;
            values.push_back(text.substr(p + 1, close - p - 1));
            // The search goes on behind the value, so text inside the quotes is not taken for
            // another attribute.
            at = close;
        }
    }
    return values;
}

// True for links that can't be looked up in the help file: those with one of the schemes in any
// letter case, empty ones, and those that are only a fragment, such as "#top".
bool IsExternal(const std::string& link) {
    const std::string lower = LowerCase(link);
    for (const char* scheme : {"http:", "https:", "ftp:", "mailto:", "javascript:", "ms-its:", "mk:", "res:", "news:"})
        if (lower.rfind(scheme, 0) == 0) return true;
    return link.empty() || link[0] == '#';
}

// The file part of a link: without fragment and query, "%xx" decoded.
std::string LinkedFile(const std::string& link) {
    // Cut before decoding, so an encoded "%23" becomes a "#" of the file name instead of starting
    // a fragment: "a%23b.htm#top" gives "a#b.htm".
    std::string file = link.substr(0, link.find_first_of("#?"));
    std::string decoded;
    for (std::size_t i = 0; i < file.size(); ++i) {
        // A "%" without two hex digits after it is kept as it stands. The cast keeps isxdigit
        // defined for bytes above 127.
        if (file[i] == '%' && i + 2 < file.size() && std::isxdigit(static_cast<unsigned char>(file[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(file[i + 2]))) {
            decoded += static_cast<char>(std::stoi(file.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            decoded += file[i];
        }
    }
    return decoded;
}

// The extensions are given in lower case with their dot, as path::extension returns them.
// Subdirectories are searched too.
std::vector<fs::path> FilesWithExtensions(const fs::path& directory, const std::set<std::string>& extensions) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(directory))
        if (entry.is_regular_file() && extensions.count(LowerCase(entry.path().extension().string())))
            files.push_back(entry.path());
    // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

// Returns the number of entries whose file is not in the help file and writes a line for each. The
// entries checked are added to locals, which is not reset here, so the caller sets its starting
// value.
int CheckLocalsAgainstHelpFile(const std::string& directory, const std::string& chm, std::ostream& out, int& locals) {
    const TCompilerRun list = RunCompilerProcess({"chmls", "-p", "-n", "list", chm}, ".", {});
    if (list.ExitCode != 0) throw Exception("chmls could not list " + chm + ": " + list.Output);
    std::set<std::string> held;
    std::size_t at = 0;
    while (at < list.Output.size()) {
        std::size_t end = list.Output.find('\n', at);
        if (end == std::string::npos) end = list.Output.size();
        std::string name = list.Output.substr(at, end - at);
        while (!name.empty() && (name.back() == '\r' || name.back() == ' ')) name.pop_back();
        // Only lines starting with "/" are taken as paths. They are stored without the slash and
        // in lower case, so "/Html/Intro.htm" is held as "html/intro.htm" and the link
        // "HTML/intro.htm#top" finds it.
        if (!name.empty() && name[0] == '/') held.insert(LowerCase(name.substr(1)));
        // For a last line without a line break this goes past the size, which ends the loop.
        at = end + 1;
    }
    int missing = 0;
    for (const fs::path& file : FilesWithExtensions(directory, {".hhc", ".hhk"})) {
        const std::string text = ReadFileBytes(file.string());
        const std::string lower = LowerCase(text);
        std::size_t p = 0;
        while ((p = lower.find("<param", p)) != std::string::npos) {
            const std::size_t end = lower.find('>', p);
            if (end == std::string::npos) break;
            const std::string tag = text.substr(p, end - p);
            // Moves past this tag before any continue below; otherwise the same tag would be found
            // again without end.
            p = end;
            const std::vector<std::string> names = AttributeValues(tag, {"name"});
            if (names.empty() || !SameText(names[0], "Local")) continue;
            const std::vector<std::string> values = AttributeValues(tag, {"value"});
            // An entry without a value or with an external link is not counted in locals either.
            if (values.empty() || IsExternal(values[0])) continue;
            ++locals;
            if (held.count(LowerCase(LinkedFile(values[0])))) continue;
            ++missing;
            out << fs::relative(file, directory).generic_string() << ": not in the help file " << values[0] << '\n';
        }
    }
    return missing;
}


// Unpacks the help file into a new temporary directory that lives as long as the object.
UnpackedHelpFile::UnpackedHelpFile(const std::string& chm) {
    if (!fs::is_regular_file(chm)) throw Exception("No help file " + chm);
    // mkdtemp replaces the six X in place, so it needs a writable string, which then holds the
    // real path.
    std::string pattern = (fs::temp_directory_path() / "vessaro-chm-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw Exception("Unable to make a temporary directory for " + chm);
    directory_ = pattern;
    const TCompilerRun run = RunCompilerProcess({"chmls", "extractall", fs::absolute(chm).string(), directory_}, ".", {});
    if (run.ExitCode != 0) {
        std::error_code ignored;
        // The destructor does not run when the constructor throws, so the directory has to be
        // removed here. The error code overload keeps a failed removal from replacing the
        // exception below.
        fs::remove_all(directory_, ignored);
        throw Exception("chmls could not unpack " + chm + ": " + run.Output);
    }
}

UnpackedHelpFile::~UnpackedHelpFile() {
    // A removal error is dropped, since an exception leaving a destructor would end the program.
    std::error_code ignored;
    fs::remove_all(directory_, ignored);
}

}  // namespace vessaro::tool
