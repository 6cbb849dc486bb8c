// html text, html color and html style: escape a text for HTML, read an HTML
// colour value, or render a topic file's notes, tips, warnings and file
// names through an element-style template file.

#include <cstdint>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/documents/document_element.h"
#include "foundation/markup/builtin_schemas.h"
#include "foundation/markup/document_loading.h"
#include "foundation/markup/markup_parser_registration.h"
#include "output/styling/element_styling_preview.h"
#include "output/styling/html_colors.h"
#include "output/styling/html_text.h"
#include "tools/tool_commands.h"

namespace vessaro::tool {

namespace {

// The handlers here share one shape: they take the argument strings and an output stream, write
// the result to that stream, and return the exit code, while complaints go to std::cerr.
// AddHTMLCommands puts them in the command table together with an argument count. The text and
// color handlers read args[0] without checking the size because their entries state a count of 1.
// The style handler is entered with kAnyArgumentCount, so it checks its arguments itself.
int PrintHTMLText(const std::vector<std::string>& args, std::ostream& out) {
    out << HTMLTransliterate(args[0]) << '\n';
    return 0;
}

int PrintHTMLColor(const std::vector<std::string>& args, std::ostream& out) {
    std::uint8_t red = 0, green = 0, blue = 0;
    if (!L1HTML_ColorAsSeparateRGB(args[0], red, green, blue)) {
        std::cerr << "vessaro-tool: not an HTML colour: " << args[0] << '\n';
        return 1;
    }
    // The casts make the stream print numbers; a std::uint8_t would come out as a character, 65 as
    // "A".
    out << int(red) << ' ' << int(green) << ' ' << int(blue) << '\n';
    return 0;
}

int PrintStyledHTML(const std::vector<std::string>& args, std::ostream& out) {
    // The option has to come first, so args[1] is the template file and args[2] the topic file.
    // Wrong usage returns 2, apart from the 1 of an unreadable colour.
    if (args.size() != 3 || args[0] != "--templates") {
        std::cerr << "vessaro-tool: usage: vessaro-tool html style --templates <file.tpl> <help-source file>\n";
        return 2;
    }
    RegisterMarkupParser();
    std::unique_ptr<TSGML_element> root = LoadRootElementFromFile(args[2], &TheHelpSourceDTD());
    // Changes the tree in place, so it has to run before Render reads it.
    root->NormalizeWhitespace(kNormalizeInnerWhitespace | kNormalizeAroundBlocks);
    TqsElementStylingPreview preview;
    out << preview.Render(root.get(), args[1]) << '\n';
    return 0;
}

}  // namespace

void AddHTMLCommands(CommandTable& table) {
    table.push_back({"html text", "<text>", "prints the text escaped for HTML (complete references kept)", 1,
                     PrintHTMLText});
    table.push_back({"html color", "<value>", "prints an HTML colour value as red green blue; exit 1 when unreadable",
                     1, PrintHTMLColor});
    table.push_back({"html style", "--templates <file.tpl> <help-source file>",
                     "renders the Note, Tip, Warning and Filename elements of a topic file through a style file, "
                     "other text plain",
                     kAnyArgumentCount, PrintStyledHTML});
}

}  // namespace vessaro::tool
