// The diagram kit's commands: the tagged values of a file, a style library
// printed and written back, and a diagram or item file printed.

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "browser/diagram_data_module.h"
#include "browser/diagramkit/box_listing.h"
#include "browser/diagramkit/diagram_box.h"
#include "browser/diagramkit/styles/library_listing.h"
#include "browser/diagramkit/styles/style_library.h"
#include "browser/diagramkit/values/value_listing.h"
#include "foundation/files/file_io.h"
#include "tools/tool_commands.h"

namespace vessaro::tool {

namespace {

// Works in two steps, reading the whole file into memory and then listing it into a string, and
// prints only once the listing has ended or failed. It takes args[0] unchecked, relying on the
// count of 1 registered with the command.
int ListValues(const std::vector<std::string>& args, std::ostream& out) {
    // Declared outside the try so that the values listed before an exception still reach the
    // output, with the error text after them.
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

// Loads the library into an object, lists it, and with -o writes that same object out again, so
// the written file shows what loading kept and is no byte copy of the input.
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
    // Empty in two cases: no file was named, or a second one was. For a surplus argument the loop
    // clears the name and moves i to the end, so "a b" ends here with the usage text.
    if (file.empty()) {
        out << "diagram library needs one file: <file> [-o OUT]\n";
        return 1;
    }
    try {
        TDCStyleLibrary library;
        library.LoadFromFile(file);
        // Printed before the write, so a failing write still leaves the full listing in the
        // output.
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

// The classes a dumped file may hold: the kit's vertices and edges. A
// program's own data classes are registered here too.
// The browser's vertex data, so files written by `browse diagram --q4ddf`
// read back here.
void PrepareDumpBox(TDCDiagramBox& box) {
    // Both callers' needs meet here: the classes have to be registered before the box loads or
    // imports, since its objects' data are read by class.
    RegisterDiagramBoxClasses(box);
    box.DataClasses.RegisterDataClass(VertexDataClass());
}

// Reads the head with a reader of its own, apart from the box's loading. The values come in
// sequence, so the leading string has to be read and dropped before the integer behind it can be
// reached.
std::string DiagramFileHead(const std::string& bytes) {
    TDCValueReader reader(bytes);
    reader.ReadString();
    return "version " + std::to_string(reader.ReadInteger());
}

// A diagram file ("Q4DDF") or an item file ("DCI101", "DCI100", "DCI095");
// an item file reads against the library given, or one of its own name
// without styles.
int DumpDiagram(const std::vector<std::string>& args, std::ostream& out) {
    std::string file;
    std::string libraryFile;
    bool usage = false;
    // Options may stand before or after the file. A second file name sets usage, and the test
    // below then prints the usage text instead of choosing one of the two.
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--library" && i + 1 < args.size())
            libraryFile = args[++i];
        else if (file.empty())
            file = args[i];
        else
            usage = true;
    }
    if (file.empty() || usage) {
        out << "diagram dump needs one file: <file> [--library LIB.q4dsl]\n";
        return 1;
    }
    try {
        const std::string bytes = ReadFileBytes(file);
        TDCStyleLibrary library;
        // Without --library the library stays as constructed; the item branch then gives it a
        // name, and a diagram file is loaded with it as it is.
        if (!libraryFile.empty()) library.LoadFromFile(libraryFile);
        TDCDiagramBox box;
        PrepareDumpBox(box);
        // rfind from position 0 can only match at the very start, so this asks whether the file
        // begins with DCI; everything else is treated as a diagram file.
        if (bytes.rfind("DCI", 0) == 0) {
            const std::size_t lineEnd = bytes.find_first_of("\r\n");
            // The library name is the next line that isn't empty. In "DCI101\r\nMain\r\n" lineEnd
            // is 6, nameStart 8 and nameEnd 12, which gives "Main". With nothing after the first
            // line nameStart is npos and the name is left alone.
            const std::size_t nameStart = bytes.find_first_not_of("\r\n", lineEnd);
            const std::size_t nameEnd = bytes.find_first_of("\r\n", nameStart);
            if (libraryFile.empty() && nameStart != std::string::npos)
                library.LibraryName = bytes.substr(nameStart, nameEnd - nameStart);
            box.ImportText(file, library);
            out << "item file " << bytes.substr(0, lineEnd) << ", library \"" << library.LibraryName << "\"\n";
        } else {
            box.LoadFromFile(file, library);
            out << "diagram file, " << DiagramFileHead(bytes) << "\nsections:";
            for (const std::string& section : box.SectionsRead) out << ' ' << section;
            out << '\n';
            const auto& sections = box.SectionsRead;
            const auto has = [&](const char* tag) {
                return std::find(sections.begin(), sections.end(), tag) != sections.end();
            };
            // Each of these lines depends on its section having been read, so a file without
            // styles, options or a bitmap prints no line of zeros for them.
            if (has("DCSTYLE"))
                out << "styles: library \"" << library.LibraryName << "\", " << library.VertexStyles.size()
                    << " vertex styles, " << library.EdgeStyles.size() << " edge styles\n";
            if (has("DCOPT")) out << ListBoxOptions(box);
            if (has("DCBMP")) out << "bitmap: " << box.Bitmap().Width << " x " << box.Bitmap().Height << '\n';
        }
        out << ListBoxObjects(box);
    } catch (const std::exception& e) {
        // The box's errors name the file already.
        const std::string message = e.what();
        // A message that starts with the file name is printed unchanged; any other gets the name
        // in front, so the line shows which dump failed.
        out << (message.rfind(file, 0) == 0 ? message : file + ": " + message) << '\n';
        return 1;
    }
    return 0;
}

}  // namespace

void AddDiagramCommands(CommandTable& table) {
    table.push_back({"diagram values", "<file>",
                     "list the diagram kit's tagged values of a file: offset, tag and value, lists indented", 1,
                     ListValues});
    // This command and the dump take any number of arguments because they sort out their options
    // themselves and print their own usage line.
    table.push_back({"diagram library", "<file> [-o OUT]",
                     "print a style library (styles, items and fields); with -o write it back", kAnyArgumentCount,
                     PrintLibrary});
    table.push_back({"diagram dump", "<file> [--library LIB.q4dsl]",
                     "print a diagram file (sections, options, objects) or an item file (objects against the library)",
                     kAnyArgumentCount, DumpDiagram});
}

}  // namespace vessaro::tool
