// colorize: a code sample in colour, as the help writers put it into RTF or
// HTML, with the types of a run-time database's library linked.

#include <iostream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/base/ansi_text.h"
#include "foundation/files/file_io.h"
#include "foundation/files/writer.h"
#include "output/colorizers/code_hyperlinkers.h"
#include "output/colorizers/html_xml_code_colorizer.h"
#include "output/colorizers/rtf_xml_code_colorizer.h"
#include "output/rtf/help_color_table.h"
#include "output/rtf/help_font_table.h"
#include "output/rtf/rtf_writer.h"
#include "output/topics/combined_link_translators.h"
#include "output/topics/hyperlink_translators.h"
#include "output/topics/symbol_link_translator.h"
#include "sourceanalysis/symbols/library_symbol_table.h"
#include "tools/symbol_table_file.h"
#include "tools/tool_commands.h"

namespace vessaro::tool {

namespace {

// Used both for the usage error and for the command table, so the two texts stay the same.
const char* const kColorizeUsage = "--to rtf|html --lang pascal|xml [--inline] [--symbols FILE.Q4R] FILE";

// The tables of one RTF file, filled as the WinHelp converter starts a file:
// colour 0 is the comment colour.
class TRTFTables : public TInterfacedObject, public IqsRTFColorizerContext {
public:
    // The registration order counts: CommentColor goes in first, which makes it colour 0.
    // TopicExColor has the same green, 0/196/0, under a name of its own.
    TRTFTables() {
        for (const char* font : {"Arial", "Wingdings", kCodeFontName}) fonts.RegisterFont(font);
        colors.RegisterColorDef("CommentColor", 0, 196, 0);
        colors.RegisterColorDef("TopicExColor", 0, 196, 0);
    }
    // Handed out by reference, so whatever a colorizer registers while it runs lands in the same
    // tables that Colorize prints in front of the code.
    TqsHelp_FontTable& GetFontTable() override { return fonts; }
    TqsHelp_ColorTable& GetColorTable() override { return colors; }

    // Public because the XML colorizer is bound to the addresses of the two tables, not to the
    // context interface, and Colorize reads their RTF at the end.
    TqsHelp_FontTable fonts;
    TqsHelp_ColorTable colors;
};

// Every topic of the library counts as part of the output.
class TEveryTopic : public TInterfacedObject, public IVessaro_HelpFileInfo {
public:
    // The name is ignored: a lone sample comes with no set of topics to look it up in, so the
    // symbol table alone limits what can be linked.
    bool HasTopic(std::string_view) override { return true; }
};

struct ColorizeOptions {
    std::string to;
    std::string lang;
    bool inlineForm = false;
    std::string symbols;
    std::string file;
};

// Goes through the arguments once; an option with a value takes the next argument by moving i on.
// Answers false for an unknown option, an empty argument or a second file name.
bool ReadOptions(const std::vector<std::string>& args, ColorizeOptions& options) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The bound test makes a trailing "--to" fall through to the final else, since it also
        // starts with '-'. The value itself is not looked at here: "--to --inline" stores
        // "--inline" as the format, which the check after the loop refuses.
        if (arg == "--to" && i + 1 < args.size())
            options.to = AnsiLowerCase(args[++i]);
        else if (arg == "--lang" && i + 1 < args.size())
            options.lang = AnsiLowerCase(args[++i]);
        else if (arg == "--symbols" && i + 1 < args.size())
            options.symbols = args[++i];
        else if (arg == "--inline")
            options.inlineForm = true;
        else if (!arg.empty() && arg[0] != '-' && options.file.empty())
            options.file = arg;
        else
            return false;
    }
    // Both values are in lower case by now, so "--to RTF" passes these exact comparisons. A symbol
    // file is refused with xml because that branch of Colorize binds no link translator.
    return (options.to == "rtf" || options.to == "html") && (options.lang == "pascal" || options.lang == "xml") &&
           !options.file.empty() && (options.symbols.empty() || options.lang == "pascal");
}

// Picks writer and colorizer by format and language, lets the colorizer fill the writer, and
// prints the writer's text last. Answers 2 for a usage error and 0 once the text is printed.
int Colorize(const std::vector<std::string>& args, std::ostream& out) {
    ColorizeOptions options;
    if (!ReadOptions(args, options)) {
        std::cerr << "vessaro-tool: usage: vessaro-tool colorize " << kColorizeUsage
                  << "\n  (--symbols only with --lang pascal)\n";
        return 2;
    }
    std::string code = ReadFileBytes(options.file);
    // Drops a UTF-8 byte order mark, three bytes, which would otherwise be coloured as part of the
    // sample.
    if (code.starts_with("\xEF\xBB\xBF")) code.erase(0, 3);
    const bool rtf = options.to == "rtf";
    const bool block = !options.inlineForm;

    // The table is declared before the links because the link translator gets it as a plain
    // pointer: locals go in reverse order, so the table is still there when links lets go. Without
    // --symbols both stay null, and the colorizer is bound without links.
    std::unique_ptr<TL1OPascalSymbolTable> table;
    IntfPtr<IVessaro_CombinedLinkTranslator> links;
    if (!options.symbols.empty()) {
        table = LoadSymbolTableFile(options.symbols);
        IntfPtr<IVessaro_HyperLinkTranslator> hyperlinks;
        // The form of a link must suit the text it is put into, so the hyperlink translator
        // follows the output format just as the writer and the colorizer do.
        if (rtf)
            hyperlinks = IntfPtr<IVessaro_HyperLinkTranslator>(new TVessaro_WinHelp_HyperLinkTranslator);
        else
            hyperlinks = IntfPtr<IVessaro_HyperLinkTranslator>(new TVessaro_HTMLHelp_HyperLinkTranslator);
        links = IntfPtr<IVessaro_CombinedLinkTranslator>(new TVessaro_StandardCombinedLinkTranslator(
            IntfPtr<IVessaro_SymbolLinkTranslator>(new TVessaro_StandardSymbolLinkTranslator), hyperlinks,
            table.get(), IntfPtr<IVessaro_HelpFileInfo>(new TEveryTopic)));
    }

    // Made for HTML as well, since both Bind calls below take the tables; their contents are
    // printed for RTF alone.
    const IntfPtr<TRTFTables> tables(new TRTFTables);
    IntfPtr<IqsWriter> writer = rtf ? IntfPtr<IqsWriter>(new TqsRTFWriter) : IntfPtr<IqsWriter>(new TqsWriter);
    if (options.lang == "pascal") {
        IntfPtr<Iqs_DelphiCodeColorizer> colorizer;
        if (rtf)
            colorizer = IntfPtr<Iqs_DelphiCodeColorizer>(new Tqs_RTFCodeColorizerAndHyperlinker);
        else
            colorizer = IntfPtr<Iqs_DelphiCodeColorizer>(new Tqs_HTMLCodeColorizerAndHyperlinker);
        // Bind comes before Colorize because it names the writer that receives the text;
        // Colorize's own result is not used here.
        colorizer->Bind(writer, links, tables.get(), nullptr);
        colorizer->Colorize(code, true, block, false);
    } else {
        IntfPtr<Iqs_XMLCodeColorizer> colorizer;
        if (rtf)
            colorizer = IntfPtr<Iqs_XMLCodeColorizer>(new TqsRTFXMLCodeColorizer);
        else
            colorizer = IntfPtr<Iqs_XMLCodeColorizer>(new TqsHTMLXMLCodeColorizer);
        colorizer->Bind(writer, &tables->fonts, &tables->colors);
        colorizer->Colorize(code, block);
        // Unbound while the writer and the tables still exist.
        colorizer->Unbind();
    }
    // RTF as a whole file with the tables the code refers to.
    if (rtf)
        out << "{\\rtf1\\ansi" << tables->fonts.GetRTF() << tables->colors.GetRTF() << writer->GetText() << "}\n";
    else
        out << writer->GetText() << '\n';
    return 0;
}

}  // namespace

void AddColorizeCommands(CommandTable& table) {
    // The table accepts any number of arguments because ReadOptions judges them and Colorize
    // prints the usage itself.
    table.push_back({"colorize", kColorizeUsage,
                     "prints a code sample coloured for RTF (a whole file) or HTML; --symbols links the "
                     "library's types",
                     kAnyArgumentCount, Colorize});
}

}  // namespace vessaro::tool
