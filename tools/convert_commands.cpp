// topics convert: topic files to the pages of one output format, with its
// contents, map and keyword files if asked; links: the dead links of a
// directory of pages.

#include <filesystem>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/files/file_io.h"
#include "foundation/files/file_names.h"
#include "foundation/logging/logger.h"
#include "foundation/markup/markup_parser_registration.h"
#include "framework/components/silent_status_reporter.h"
#include "framework/properties/global_settings.h"
#include "output/categories/category_system.h"
#include "output/contents/toc_writer_htmlhelp.h"
#include "output/contents/toc_writer_plainhtml.h"
#include "output/contents/toc_writer_winhelp.h"
#include "output/rtfconvert/topic_files_to_rtf.h"
#include "output/htmlconvert/dead_links.h"
#include "output/htmlconvert/html_builder.h"
#include "output/htmlconvert/page_template_engine.h"
#include "output/keywords/delphi_help_keywords.h"
#include "output/mapfiles/map_files.h"
#include "output/topics/combined_link_translators.h"
#include "output/topics/hyperlink_translators.h"
#include "output/topics/link_translators.h"
#include "output/topics/symbol_link_translator.h"
#include "output/topicstructure/topic_structure.h"
#include "sourceanalysis/symbols/library_symbol_table.h"
#include "tools/chm_locals.h"
#include "tools/symbol_table_file.h"
#include "tools/tool_commands.h"

namespace vessaro::tool {

namespace {

// Used for the usage error and for the command table alike.
const char* const kConvertUsage =
    "--format WinHelp|PlainHTML|HTMLHelp -o DIR [--symbols FILE.Q4R] [--contents] [--maps] [--keywords] "
    "TOPICFILE...";

// User warnings and details one a line, as the build logs them.
class PrintingLogger : public TqsBaseLogger {
public:
    explicit PrintingLogger(std::ostream& out) : out_(out) {}
    // A user warning becomes a "warning" line and a bug an "error" line; other kinds are dropped,
    // and the level is not looked at. The lines go to the same stream as the "page" lines, so they
    // appear between them in the order things happen.
    void AddEntry(const std::string& text, LogEntryKind kind, LogLevel) override {
        if (kind == LogEntryKind::UserWarning) out_ << "warning " << text << '\n';
        if (kind == LogEntryKind::Bug) out_ << "error " << text << '\n';
    }

private:
    std::ostream& out_;
};

// Links a symbol only when the output holds its topic; without a symbol
// table every topic of the output counts.
class TOutputLinks : public TInterfacedObject, public IVessaro_CombinedLinkTranslator {
public:
    // Keeps a reference to the topics, not a copy: they may be filled after this object is made,
    // and must outlive it.
    TOutputLinks(IVessaro_HelpFileInfo& topics, IntfPtr<IVessaro_HyperLinkTranslator> hyperlinks)
        : topics_(topics), hyperlinks_(std::move(hyperlinks)) {}
    // Works in two steps: symbol to topic ID, then ID to link. An empty string means no link, and
    // comes back both when the symbol has no ID and when the output has no such topic.
    std::string SymbolToHyperLink(TqsSymbolName& symbol) override {
        const std::string id = symbols_.SymbolToTopicID(symbol);
        if (id.empty() || !topics_.HasTopic(id)) return {};
        return hyperlinks_->TranslateToHyperLink(id, "", false);
    }

private:
    IVessaro_HelpFileInfo& topics_;
    IntfPtr<IVessaro_HyperLinkTranslator> hyperlinks_;
    TVessaro_StandardSymbolLinkTranslator symbols_;
};

// `files` keeps the order of the command line, which matters because the first one is the master.
struct ConvertOptions {
    std::string format;
    std::string directory;
    std::string symbols;
    bool contents = false;
    bool maps = false;
    bool keywords = false;
    std::vector<std::string> files;
};

// Reads the options in one pass; an option that needs a value but stands last matches no branch
// and gives false. Arguments that do not start with '-' are collected as topic files.
bool ReadConvertOptions(const std::vector<std::string>& args, ConvertOptions& options) {
    for (size_t i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--format" && hasValue)
            options.format = args[++i];
        else if (args[i] == "-o" && hasValue)
            options.directory = args[++i];
        else if (args[i] == "--symbols" && hasValue)
            options.symbols = args[++i];
        else if (args[i] == "--contents")
            options.contents = true;
        else if (args[i] == "--maps")
            options.maps = true;
        else if (args[i] == "--keywords")
            options.keywords = true;
        else if (!args[i].empty() && args[i][0] != '-')
            options.files.push_back(args[i]);
        else
            return false;
    }
    // Takes the format in any case and replaces it by the spelling used here, so "htmlhelp"
    // becomes "HTMLHelp" and Convert can compare exactly. An unknown format stays as typed and
    // fails the check below.
    for (const char* format : {"WinHelp", "PlainHTML", "HTMLHelp"})
        if (SameText(options.format, format)) options.format = format;
    return !options.directory.empty() && !options.files.empty() &&
           (options.format == "WinHelp" || options.format == "PlainHTML" || options.format == "HTMLHelp");
}

std::string TemplatesPath(const std::string& relative) {
    return JoinPath(VessaroSettings().GetTemplatesDir(), relative);
}

// The contents icons beside the pages, as the build copies them.
void CopyContentsIcons(const std::string& directory, std::ostream& out) {
    const std::string images = JoinPath(directory, "images");
    // Does nothing when the directory is already there, so a conversion can be repeated into the
    // same one.
    std::filesystem::create_directories(images);
    for (const char* icon : {"_topic.gif", "_topicbook.gif"}) {
        const std::string target = JoinPath(images, icon);
        WriteFileAtomically(target, ReadFileBytes(TemplatesPath(std::string("Delphi/HTML/images/") + icon)));
        out << "image " << target << '\n';
    }
}

// Builds the topic structure first, then the pages, then whichever extra files were asked for. The
// contents and map files are made from that structure, so they cannot move ahead of
// BuildTopicStructure. Errors leave as exceptions; ConvertTopics turns them into an exit code.
int Convert(const ConvertOptions& options, std::ostream& out) {
    std::filesystem::create_directories(options.directory);
    // The master names the files that exist once per output: a masterName of Main gives Main.hlp
    // or Main.chm, Main.cnt or Main.hhc, and Main.KWF.
    const std::string master = options.files.front();
    const std::string masterName = ExtractFileNameOnly(master);
    const bool winHelp = options.format == "WinHelp";
    // PlainHTML shares the link translator of HTML Help; WinHelp alone has another.
    const IntfPtr<IVessaro_HyperLinkTranslator> hyperlinks =
        winHelp ? IntfPtr<IVessaro_HyperLinkTranslator>(new TVessaro_WinHelp_HyperLinkTranslator)
                : IntfPtr<IVessaro_HyperLinkTranslator>(new TVessaro_HTMLHelp_HyperLinkTranslator);
    const IntfPtr<IVessaro_SymbolLinkTranslator> symbolLinks(new TVessaro_StandardSymbolLinkTranslator);
    // Declared ahead of the links, which refer to it, so that it is destroyed after them.
    TQ4RTOC toc;
    std::unique_ptr<TL1OPascalSymbolTable> table;
    if (!options.symbols.empty()) {
        table = LoadSymbolTableFile(options.symbols);
    }
    IntfPtr<IVessaro_CombinedLinkTranslator> links;
    // Either translator is built over `toc` while that is still empty, and `toc` is then filled
    // with the translator's help. Answers about which topics exist therefore depend on how far
    // BuildTopicStructure has got. With a symbol file the library's table takes part in the
    // linking; without one TOutputLinks goes by the topics alone.
    if (table)
        links = IntfPtr<IVessaro_CombinedLinkTranslator>(new TVessaro_StandardCombinedLinkTranslator(
            symbolLinks, hyperlinks, table.get(), IntfPtr<IVessaro_HelpFileInfo>(&toc)));
    else
        links = IntfPtr<IVessaro_CombinedLinkTranslator>(new TOutputLinks(toc, hyperlinks));
    const IntfPtr<TSilentStatusReporter> reporter(new TSilentStatusReporter);
    const IntfPtr<TqsCategorySystem> categories(new TqsCategorySystem);
    // Only a name for the topic structure: no help file is compiled here. PlainHTML gets the
    // ".chm" name too.
    const std::string helpFile = JoinPath(options.directory, masterName + (winHelp ? ".hlp" : ".chm"));
    toc.BuildTopicStructure(true, helpFile, options.files, categories.get(), *reporter, nullptr, links.get(),
                            symbolLinks.get());

    if (winHelp) {
        // The RTF converter builds its own topic structure over the same files.
        TRTFDirectoryConversion rtf;
        rtf.TopicFiles = options.files;
        rtf.OutputDirectory = options.directory;
        // Null without --symbols. The converter gets the table and not `links`, in line with its
        // building a structure of its own.
        rtf.SymbolTable = table.get();
        std::vector<std::string> pages;
        ConvertTopicFilesToRTFDirectory(rtf, pages, reporter.get());
        for (const std::string& page : pages) out << "page " << page << '\n';
    } else {
        std::unique_ptr<TqsHTMLBuilder> builder;
        const std::string styles = TemplatesPath("elementstyles/DefaultHTMLStyles.tpl");
        if (options.format == "PlainHTML")
            builder = std::make_unique<TqsPlainHTMLBuilder>(styles);
        else
            builder = std::make_unique<TqsHTMLHelpBuilder>(styles);
        // The page templates are prepared before ConvertTopicFiles, which makes the pages.
        builder->PageTemplates().PreparePageTemplates(TemplatesPath("Delphi/HTML/Standard_HTMLPageDef.tpl"));
        THTMLConversion conversion;
        conversion.TopicFiles = options.files;
        // A plain pointer: `toc` stays with this function and outlives the conversion.
        conversion.TopicStructure = &toc;
        conversion.OutputDirectory = options.directory;
        // The same translator that built the structure, so links in the pages and in the structure
        // follow one rule.
        conversion.LinkTranslator = links;
        builder->ConvertTopicFiles(conversion);
        // Asked for after the conversion, when the builder knows what it has saved.
        for (const std::string& page : builder->SavedFiles()) out << "page " << page << '\n';
    }
    if (options.contents) {
        // The writers want the master's name as the structure holds it. The lookup uses the very
        // string that was passed to BuildTopicStructure, so the two agree.
        const std::string topicFile = toc.MustFindTopicFileByFullName(master)->GetFileName();
        std::string name;
        IntfPtr<IqsVessaro_TocWriter> writer;
        if (winHelp) {
            name = JoinPath(options.directory, masterName + ".cnt");
            writer = IntfPtr<IqsVessaro_TocWriter>(new TqsVessaro_TocWriter_WinHelp);
        } else if (options.format == "HTMLHelp") {
            name = JoinPath(options.directory, masterName + ".hhc");
            writer = IntfPtr<IqsVessaro_TocWriter>(new TqsVessaro_TocWriter_HTMLHelp);
        } else {
            // A fixed name, unlike the other two formats: converting two masters into one
            // directory leaves a single plain HTML contents page, that of the later run.
            name = JoinPath(options.directory, "_toc.htm");
            writer = IntfPtr<IqsVessaro_TocWriter>(new TqsVessaro_TocWriter_PlainHTML);
        }
        writer->WriteTOC(&toc, topicFile, name, nullptr);
        out << "contents " << name << '\n';
        if (options.format == "PlainHTML") CopyContentsIcons(options.directory, out);
    }
    if (options.maps) {
        TQ4RMapFilesOptions mapOptions;
        // The map files go to a directory worked out from the output directory, and each header
        // written is reported below.
        mapOptions.MapsDirectory = MapsDirectoryOf(options.directory, "");
        std::vector<std::string> headers;
        BuildMapFiles(options.files, toc, mapOptions, headers);
        for (const std::string& header : headers) out << "map " << header << '\n';
    }
    if (options.keywords) {
        // Fed with the topic files themselves and not with `toc`, so this step does not depend on
        // the structure built above.
        TqsDelphiHelpKeywords keywords;
        for (const std::string& file : options.files) keywords.AddTopicFile(file);
        const std::string name = JoinPath(options.directory, masterName + ".KWF");
        keywords.WriteKeywordFile(name);
        out << "keywords " << name << '\n';
    }
    return 0;
}

// Wraps Convert for the command line: 0 when it is done, 1 when an exception ended it, 2 for a
// usage error.
int ConvertTopics(const std::vector<std::string>& args, std::ostream& out) {
    // Comes before any topic file is read, because the conversion needs a registered markup
    // parser.
    RegisterMarkupParser();
    ConvertOptions options;
    if (!ReadConvertOptions(args, options)) {
        std::cerr << "vessaro-tool: usage: vessaro-tool topics convert " << kConvertUsage << '\n';
        return 2;
    }
    // The logger is declared before its scope, so the scope ends first and the logger is still
    // there for as long as it is in use.
    PrintingLogger logger(out);
    LoggerScope scope(logger);
    try {
        return Convert(options, out);
    } catch (const EAbort&) {
        // Handled ahead of Exception and with a text of its own instead of e.what().
        std::cerr << "vessaro-tool: a topic file did not parse\n";
    } catch (const Exception& e) {
        std::cerr << "vessaro-tool: " << e.what() << '\n';
    } catch (const std::filesystem::filesystem_error& e) {
        // Comes from the standard library, for instance when the output directory cannot be
        // created, and so needs a handler beside the one for Exception.
        std::cerr << "vessaro-tool: " << e.what() << '\n';
    }
    // All three handlers end here. Pages written before the error stay in the directory.
    return 1;
}

// Checks the links of the pages and, with --chm, the Locals too. The findings go to `out`,
// followed by the totals; usage and run errors go to the error stream.
int PrintDeadLinks(const std::vector<std::string>& args, std::ostream& out) {
    std::string directory;
    std::string chm;
    bool understood = true;
    // The loop stops at the first argument it cannot place, such as a second directory or a
    // "--chm" without a file.
    for (std::size_t i = 0; understood && i < args.size(); ++i) {
        if (args[i] == "--chm" && i + 1 < args.size())
            chm = args[++i];
        else if (directory.empty() && !args[i].empty() && args[i][0] != '-')
            directory = args[i];
        else
            understood = false;
    }
    if (!understood || directory.empty()) {
        std::cerr << "vessaro-tool: usage: vessaro-tool links DIR [--chm FILE]\n";
        return 2;
    }
    // DIR must exist even with --chm, although the pages are then read from the unpacked file.
    if (!std::filesystem::is_directory(directory)) {
        std::cerr << "vessaro-tool: not a directory: " << directory << '\n';
        return 2;
    }
    try {
        // With a compiled help file, its own pages are checked: the topics
        // split off for the compiler exist only inside it.
        std::optional<UnpackedHelpFile> unpacked;
        // Filled in place because the class cannot be copied. The temporary directory lives until
        // the try block is left, which covers both checks below; without --chm nothing is
        // unpacked.
        if (!chm.empty()) unpacked.emplace(chm);
        const std::string pages = unpacked ? unpacked->Directory() : directory;
        const TDeadLinkReport report = FindDeadLinks(pages);
        for (const std::string& problem : report.Unreadable) out << problem << '\n';
        for (const auto& link : report.DeadLinks) out << link.Page << ": dead link " << link.Href << '\n';
        // Both counts stay 0 without --chm, so the exit code then depends on the links alone.
        int locals = 0;
        const int missing = chm.empty() ? 0 : CheckLocalsAgainstHelpFile(pages, chm, out, locals);
        out << report.LinkCount << " links, " << report.DeadLinks.size() << " dead\n";
        if (!chm.empty()) out << locals << " locals, " << missing << " not in the help file\n";
        // One finding of any kind is enough for 1: a run with "120 links, 0 dead" still answers 1
        // if a page was unreadable.
        return report.DeadLinks.empty() && report.Unreadable.empty() && missing == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        // Reached, among other cases, when the help file cannot be unpacked or listed.
        std::cerr << "vessaro-tool: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace

void AddConvertCommands(CommandTable& table) {
    // Argument counts are left open for both commands, as ConvertTopics and PrintDeadLinks check
    // their arguments themselves.
    table.push_back({"topics convert", kConvertUsage,
                     "converts topic files (the first is the master) into the pages of an output format and, when "
                     "asked, its contents, map and keyword files, printing each file written and each message",
                     kAnyArgumentCount, ConvertTopics});
    table.push_back({"links", "DIR [--chm FILE]",
                     "prints '<page>: dead link <href>' for each href of the pages below DIR that names no file or "
                     "anchor, then '<N> links, <M> dead'; with --chm, the pages inside the compiled help file FILE "
                     "instead (unpacked with chmls), then each Local of its contents and index files that it does not "
                     "hold, and '<L> locals, <K> not in the help file'; exit 1 when any",
                     kAnyArgumentCount, PrintDeadLinks});
}

}  // namespace vessaro::tool
