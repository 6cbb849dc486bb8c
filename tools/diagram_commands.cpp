// The diagram kit's commands: the tagged values of a file, and a style
// library printed and written back.

#include <ostream>
#include <string>
#include <vector>

#include "browser/diagramkit/styles/library_listing.h"
#include "browser/diagramkit/styles/style_library.h"
#include "browser/diagramkit/values/value_listing.h"
#include "foundation/files/file_io.h"
#include "tools/tool_commands.h"

namespace vessaro::tool {

namespace {

int ListValues(const std::vector<std::string>& args, std::ostream& out) {
    std::string listing;
    try {
        const std::string bytes = ReadFileBytes(args[0]);
        ListTaggedValues(bytes, listing);
        out << listing;
    } catch (const std::exception& e) {
        out << listing << e.what() << '\n';
        return 1;
    }
    return 0;
}

int PrintLibrary(const std::vector<std::string>& args, std::ostream& out) {
    std::string file;
    std::string output;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o" && i + 1 < args.size())
            output = args[++i];
        else if (file.empty())
            file = args[i];
        else
            file.clear(), i = args.size();
    }
    if (file.empty()) {
        out << "diagram library needs one file: <file> [-o OUT]\n";
        return 1;
    }
    try {
        TDCStyleLibrary library;
        library.LoadFromFile(file);
        out << ListStyleLibrary(library);
        if (!output.empty()) {
            WriteFileAtomically(output, WriteStyleLibrary(library));
            out << "written to " << output << '\n';
        }
    } catch (const std::exception& e) {
        out << file << ": " << e.what() << '\n';
        return 1;
    }
    return 0;
}

}  // namespace

void AddDiagramCommands(CommandTable& table) {
    table.push_back({"diagram values", "<file>",
                     "list the diagram kit's tagged values of a file: offset, tag and value, lists indented", 1,
                     ListValues});
    table.push_back({"diagram library", "<file> [-o OUT]",
                     "print a style library (styles, items and fields); with -o write it back", kAnyArgumentCount,
                     PrintLibrary});
}

}  // namespace vessaro::tool
