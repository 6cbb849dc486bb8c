/*
 * Lists the contents of a compound file and writes out single streams of it. The listing prints
 * each name with its control characters escaped, and the stream command undoes the same escapes,
 * so a path copied from a stream line of the listing can be given back as it stands. Both commands
 * open the file for reading only. The walk and the path lookup each keep the storages they have
 * opened alive while they work below them.
 */
#include <cctype>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/base/strings.h"
#include "platform/structured_storage.h"
#include "tools/tool_commands.h"

namespace vessaro::tool {

namespace {

// Element names may hold control characters (such as the \005 of property
// sets); they print as \xNN.
std::string Printable(const std::string& name) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string text;
    for (unsigned char c : name) {
        // The backslash is escaped too, or a name holding the four characters \x05 would print the
        // same as one holding the byte 5. The byte 5 prints as \x05, a backslash as \x5C. Bytes
        // from 0x80 up pass unchanged; the unsigned loop variable keeps them from counting as
        // negative and so as below 0x20.
        if (c < 0x20 || c == 0x7F || c == '\\') {
            text += "\\x";
            text += kHex[c >> 4];
            text += kHex[c & 15];
        } else {
            text += static_cast<char>(c);
        }
    }
    return text;
}

// The inverse of Printable. Hex digits may be in either letter case, and a backslash that does not
// start a complete \xNN stays as it is.
std::string Unescape(const std::string& text) {
    std::string name;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 3 < text.size() && text[i + 1] == 'x' && std::isxdigit(static_cast<unsigned char>(text[i + 2])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 3]))) {
            name += static_cast<char>(std::stoi(text.substr(i + 2, 2), nullptr, 16));
            // With the loop's own step this passes all four characters: an escape at 0 goes on at
            // 4.
            i += 3;
        } else {
            name += text[i];
        }
    }
    return name;
}

// Depth first, without recursion: a damaged file may nest deeply.
void Dump(TqsRootStorage& root, std::ostream& out) {
    struct Level {
        // Null for the root, which the caller owns; storage is therefore the pointer to use at
        // every level.
        std::unique_ptr<TqsStorage> owned;
        TqsStorage* storage;
        std::string prefix;
        std::vector<CompoundElementInfo> elements;
        // The element to visit when the walk comes back to this level. It is advanced before a
        // substorage is entered, so the walk resumes with the next sibling.
        std::size_t next = 0;
    };
    std::vector<Level> levels;
    auto enter = [&](std::unique_ptr<TqsStorage> owned, TqsStorage* storage, std::string prefix) {
        Level level{std::move(owned), storage, std::move(prefix), {}, 0};
        storage->CheckResult(storage->Storage()->Enumerate(level.elements),
                             TStructuredStorageErrorCode::ssOpenSubStorageError);
        levels.push_back(std::move(level));
    };
    enter(nullptr, &root, "");
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next == level.elements.size()) {
            // Dropping the level releases its storage. A substorage is always on top of its
            // parent, so it goes first.
            levels.pop_back();
            continue;
        }
        const CompoundElementInfo& e = level.elements[level.next++];
        const std::string path = level.prefix + Printable(e.name);
        if (e.isStorage) {
            out << "storage\t-\t" << path << "/\n";
            auto sub = level.storage->OpenSubStorage(e.name, StorageAccessMode::Read);
            // The pointer is taken before the move, because the order in which call arguments are
            // evaluated is not fixed.
            TqsStorage* raw = sub.get();
            // Entering may move the whole vector to new memory, after which the reference level is
            // no longer valid. Nothing after this call in the pass may use it.
            enter(std::move(sub), raw, path + "/");
        } else {
            out << "stream\t" << e.size << '\t' << path << '\n';
        }
    }
}

}  // namespace

void AddStorageCommands(CommandTable& table) {
    table.push_back({"storage dump", "<file>",
                     "the storages and streams of a compound file, one a line: kind, size in bytes, path", 1,
                     [](const auto& args, std::ostream& out) {
                         auto root = TqsRootStorage::Open(args[0], StorageAccessMode::Read);
                         Dump(*root, out);
                         return 0;
                     }});
    table.push_back({"storage cat", "<file> <path>",
                     "the bytes of one stream of a compound file (path parts separated by /, \\xNN for a byte)", 2,
                     [](const auto& args, std::ostream& out) {
                         auto root = TqsRootStorage::Open(args[0], StorageAccessMode::Read);
                         // Holds every storage opened on the way down, so that current and the
                         // stream below it stay usable until the copy ends.
                         std::vector<std::unique_ptr<TqsStorage>> storages;
                         TqsStorage* current = root.get();
                         std::vector<std::string> parts;
                         std::string path = args[1];
                         for (std::size_t start = 0;;) {
                             const std::size_t slash = path.find('/', start);
                             // The path is split before it is unescaped, so a \x2F stays inside
                             // its name instead of separating two. For the last part slash is npos
                             // and the oversized length is cut at the end of the text: "a/b" gives
                             // "a" and "b".
                             parts.push_back(Unescape(path.substr(start, slash - start)));
                             if (slash == std::string::npos) break;
                             start = slash + 1;
                         }
                         // All parts but the last name storages; a path of one part opens its
                         // stream in the root.
                         for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
                             storages.push_back(current->OpenSubStorage(parts[i], StorageAccessMode::Read));
                             current = storages.back().get();
                         }
                         auto stream = current->OpenStream(parts.back(), StorageAccessMode::Read);
                         CompoundStream& bytes = *stream->Stream();
                         char buffer[65536];
                         for (std::int64_t n; (n = bytes.Read(buffer, sizeof buffer)) > 0;)
                             out.write(buffer, static_cast<std::streamsize>(n));
                         return 0;
                     }});
}

}  // namespace vessaro::tool
