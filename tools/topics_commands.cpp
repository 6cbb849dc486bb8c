// topics structure: the category system of some units and the topic
// structure of some topic files, printed for a person to check.

#include <iostream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/base/string_list.h"
#include "foundation/logging/logger.h"
#include "framework/components/silent_status_reporter.h"
#include "objectmodel/delphimodel/delphi_model_builder.h"
#include "objectmodel/object_models_access.h"
#include "output/categories/category_system.h"
#include "output/categorytasks/category_structure_builder.h"
#include "output/topics/combined_link_translators.h"
#include "output/topics/link_translator_registration.h"
#include "output/topicstructure/topic_structure.h"
#include "sourceanalysis/model/include_calculator.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/model/symbol_name.h"
#include "sourceanalysis/model/unit_structure.h"
#include "sourceanalysis/symbols/library_symbol_table.h"
#include "sourceanalysis/symbols/runtime_database_builder.h"
#include "tools/loaded_packages.h"
#include "tools/contents_link_generation.h"
#include "tools/tool_commands.h"
#include "tools/unit_categories.h"
#include "tools/unit_arguments.h"
#include "tools/units_as_project.h"

namespace vessaro::tool {

namespace {

const char* const kStructureUsage =
    "[--format WinHelp|PlainHTML|HTMLHelp] [--name NAME] [--catdoc FILE]... [--implementation] [-D DEF]... "
    "[-I DIR]... (--topics FILE)... [SOURCES...]";

// User warnings and errors one a line on standard error.
class StandardErrorLogger : public TqsBaseLogger {
public:
    // Only entries of the kind UserWarning are printed, whatever their level; the others are
    // dropped.
    void AddEntry(const std::string& text, LogEntryKind kind, LogLevel) override {
        if (kind == LogEntryKind::UserWarning) std::cerr << "warning: " << text << '\n';
    }
};

// Joins the parts that are not empty with dots: "Unit1", "" and "Run" give "Unit1.Run". An empty
// outer name leaves no leading dot.
std::string QualifiedName(const TqsSymbolName& symbol) {
    std::string name = symbol.OuterName;
    for (const std::string* part : {&symbol.MiddleName, &symbol.InnerName})
        if (!part->empty()) name += (name.empty() ? "" : ".") + *part;
    return name;
}

// The library's symbol table as the build makes it: every declaration of
// the units, whatever its visibility.
std::unique_ptr<TL1OPascalSymbolTable> LibrarySymbols(const TStringList& unitFiles, IQ4RUnitStructure* structure) {
    // Only files whose unit the structure knows go on to the builder; the others are left out
    // without a message.
    TStringList parsed;
    for (int i = 0; i < unitFiles.Count(); ++i)
        if (structure->FindUnitByFileName(unitFiles[i])) parsed.Add(unitFiles[i]);
    // The calculator is what lets every declaration in. It is held here by a counted pointer
    // because the builder gets only a plain one.
    const IntfPtr<IQ4RIncludeCalculator> everything(new TQ4RIncludeCalculator_IncludeEverything);
    std::unique_ptr<TL1OPascalSymbolTable> table =
        BuildRunTimeDatabase(false, {}, parsed, structure, nullptr, {}, everything.get(), false);
    // The merged lists are made once the table is full, before it is handed to the link
    // translator.
    table->BuildMergedLists();
    return table;
}

// Prints a category, then its entries, then its subcategories one level deeper. Each level indents
// by two blanks, so an entry under a category of level 1 starts with "- " at column 5.
void PrintCategories(IqsCategories& categories, std::ostream& out, int level) {
    for (int i = 0; i < categories.GetCount(); ++i) {
        const IntfPtr<IqsCategory> category = categories.GetCategory(i);
        const std::string indent(static_cast<std::size_t>(level) * 2, ' ');
        out << indent << category->GetName() << " \"" << category->GetTitle() << "\"\n";
        const IntfPtr<IqsCategoryEntries> entries = category->GetEntries();
        for (int j = 0; j < entries->GetCount(); ++j) {
            const IntfPtr<IqsCategoryEntry> entry = entries->GetEntry(j);
            // The symbol belongs to the entry, which the counted pointer above keeps alive while
            // the line is printed. Its kind is printed as the bare number of the enumeration.
            const TqsSymbolName& symbol = *entry->GetSymbol();
            out << indent << "  - " << static_cast<int>(symbol.Kind) << ' ' << QualifiedName(symbol) << ": "
                << entry->GetText() << '\n';
        }
        PrintCategories(*category->GetSubCategories(), out, level + 1);
    }
}

// The keywords of one topic in the index of that name, joined by semicolons. A topic without such
// an index gives an empty text, printed as [] by PrintStructure.
std::string Keywords(IQ4RTOC_Topic& topic, const char* index) {
    std::string text;
    if (const IntfPtr<IQ4RTOC_Index> own = topic.FindOwnIndex(index))
        for (int i = 0; i < own->GetKeywordCount(); ++i) text += (i ? ";" : "") + own->GetKeyword(i)->GetText();
    return text;
}

void PrintContents(IQ4RTOC_ItemCollection& collection, std::ostream& out, int level) {
    // Indexed directly by GetKind, so the order must match the numbers of the item kinds. A new
    // kind needs its name here, or the lookup runs past the array.
    static const char* const kKinds[] = {"topic", "book", "link", "file", "generator"};
    for (int i = 0; i < collection.GetCount(); ++i) {
        const IntfPtr<IQ4RTOC_Item> item = collection.GetItem(i);
        out << std::string(static_cast<std::size_t>(level) * 2, ' ') << kKinds[item->GetKind()] << " \""
            << item->GetTitle() << "\" " << item->GetID();
        // Supports gives null for an item without the interface, so each of the three questions
        // adds its part only where it applies. A link to a topic file shows the file name, a book
        // with a link shows the linked title and ID after an arrow.
        if (const auto file = Supports<IQ4RTOC_TopicFileLink>(item.get())) out << ' ' << file->GetTopicFileName();
        if (const auto book = Supports<IQ4RTOC_TopicBook>(item.get()); book && book->HasLink())
            out << " -> \"" << book->GetLink()->GetTitle() << "\" " << book->GetLink()->GetID();
        out << '\n';
        // Whatever holds items itself is descended into, whichever kind name it printed. The
        // children follow their parent's line, one level deeper.
        if (const auto children = Supports<IQ4RTOC_ItemCollection>(item.get())) PrintContents(*children, out, level + 1);
    }
}

// One line a keyword, with the IDs of its topics behind the colon; a keyword without topics ends
// at the colon.
void PrintIndex(IQ4RTOC_Index& index, std::ostream& out) {
    out << "== index " << index.GetName() << '\n';
    for (int i = 0; i < index.GetKeywordCount(); ++i) {
        const IntfPtr<IQ4RTOC_Keyword> keyword = index.GetKeyword(i);
        out << keyword->GetText() << ':';
        for (int j = 0; j < keyword->GetTopicCount(); ++j) out << ' ' << keyword->GetTopic(j)->GetID();
        out << '\n';
    }
}

// Goes file by file, each with its topics, contents lines, defaults and contents tree. The two
// indexes belong to the whole structure and so come once, after the last file.
void PrintStructure(TQ4RTOC& toc, std::ostream& out) {
    for (int f = 0; f < toc.GetTopicFileCount(); ++f) {
        const IntfPtr<IQ4RTOC_TopicFile> file = toc.GetTopicFile(f);
        out << "== topic file " << file->GetFileName() << '\n';
        for (int i = 0; i < file->GetTopicCount(); ++i) {
            const IntfPtr<IQ4RTOC_Topic> topic = file->GetTopic(i);
            out << "topic " << topic->GetID() << " \"" << topic->GetTitle() << "\" context " << topic->GetHelpContext()
                << " A [" << Keywords(*topic, "A") << "] K [" << Keywords(*topic, "K") << "]\n";
        }
        for (const std::string& line : file->GetContentsLines()) out << "contents " << line << '\n';
        out << "defaults \"" << file->GetDefaultHelpFile() << "\" \"" << file->GetDefaultTitle() << "\" \""
            << file->GetDefaultWindow() << "\"\n";
        out << "-- contents\n";
        PrintContents(*file->GetRootCollection(), out, 0);
    }
    PrintIndex(*toc.GetAIndex(), out);
    PrintIndex(*toc.GetKIndex(), out);
}

// Returns 2 for wrong arguments and 1 when reading or building throws. A failed package or a
// failure reported by FillCategories also gives 1 or another nonzero code, but the listing is
// still printed.
int PrintTopicStructure(const std::vector<std::string>& args, std::ostream& out) {
    std::string format = "HTMLHelp";
    std::string name = "Library";
    std::vector<std::string> catdocs, topics, sources;
    bool implementation = false;
    bool usage = false;
    UnitArguments units;
    for (size_t i = 0; i < args.size(); ++i) {
        // The unit options are offered to UnitArguments first; only what it does not take is
        // compared with the options below.
        if (units.Read(args, i)) continue;
        // An option that lacks its value passes all the tests below, starts with a dash and so
        // sets usage. An empty argument does the same.
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--format" && hasValue)
            format = args[++i];
        else if (args[i] == "--name" && hasValue)
            name = args[++i];
        else if (args[i] == "--catdoc" && hasValue)
            catdocs.push_back(args[++i]);
        else if (args[i] == "--topics" && hasValue)
            topics.push_back(args[++i]);
        else if (args[i] == "--implementation")
            implementation = true;
        else if (!args[i].empty() && args[i][0] != '-')
            sources.push_back(args[i]);
        else
            usage = true;
    }
    // At least one --topics is required, while sources may be missing; the categories then come
    // from the --catdoc files alone.
    if (usage || topics.empty()) {
        std::cerr << "vessaro-tool: usage: vessaro-tool topics structure " << kStructureUsage << '\n';
        return 2;
    }
    StandardErrorLogger logger;
    // The scope comes after the logger it refers to and before the packages are loaded, so that
    // warnings from loading are printed too and the logger outlives its use.
    LoggerScope scope(logger);
    LoadedPackages packages(PackageOptions{});
    // A package that fails to load does not stop the run. The code is kept and later results are
    // joined to it by "or", so a success cannot clear it.
    int result = packages.Failed() ? 1 : 0;
    const IntfPtr<IVessaro_SymbolLinkTranslator> symbols = GetStandardSymbolLinkTranslator(packages.Registry());
    const IntfPtr<TqsCategorySystem> categories(new TqsCategorySystem);
    const IntfPtr<TSilentStatusReporter> reporter(new TSilentStatusReporter);
    // Stands outside the try block because it is printed after it; the translator and the link
    // generation inside work on this same object.
    TQ4RTOC toc;
    try {
        // Stays empty without sources, so the steps below run the same way and find no units.
        IntfPtr<IQ4RUnitStructure> structure(new TQ4RUnitStructure);
        TStringList unitFiles;
        if (sources.empty()) {
            result |= FillCategories(*categories, catdocs, nullptr, sources, implementation);
        } else {
            const UnitsAsProject parsed = ParseUnitsAsProject(sources, units);
            result |= FillCategories(*categories, catdocs, &parsed, sources, implementation);
            // The parsed project ends with this block. The counted pointer keeps its unit
            // structure alive, and the file names are copied for the symbol table.
            structure = parsed.units.Structure;
            for (const std::string& file : parsed.files) unitFiles.Add(file);
        }
        // What a build does before it fills the model from the units.
        for (int i = 0; i < structure->UnitCount(); ++i) structure->GetUnit(i)->BuildGroupDocTags();
        // The object models are completed before the Delphi model is filled from the units; keep
        // this order.
        CompleteObjectModels();
        BuildDelphiModel(structure.get(), reporter.get());
        // The build's translator: a symbol links when the units declare it
        // and the topic files read so far hold its topic.
        const std::unique_ptr<TL1OPascalSymbolTable> library = LibrarySymbols(unitFiles, structure.get());
        const IntfPtr<IVessaro_CombinedLinkTranslator> links(new TVessaro_StandardCombinedLinkTranslator(
            symbols, GetHyperLinkTranslatorOfFormat(packages.Registry(), format), library.get(),
            IntfPtr<IVessaro_HelpFileInfo>(&toc)));
        // The translator asks toc about topics while toc is being filled, which is why its answers
        // depend on the files read so far and on their order in topics.
        toc.BuildTopicStructure(true, "", topics, categories.get(), *reporter, nullptr, links.get(), symbols.get());
        // Has to follow the building, since it works on the finished structure. It is the step
        // that uses the project name.
        GenerateContentsLinks(toc, name, format, structure);
    } catch (const EAbort&) {
        // An abort gets this fixed message, while other errors print their own text.
        std::cerr << "vessaro-tool: a file did not parse\n";
        return 1;
    } catch (const Exception& e) {
        std::cerr << "vessaro-tool: " << e.what() << '\n';
        return 1;
    }
    // Printing starts only after all the building has succeeded, so an error leaves no half
    // listing on the output.
    out << "== categories\n";
    PrintCategories(*categories->GetTopLevelCategories(), out, 0);
    PrintStructure(toc, out);
    return result;
}

}  // namespace

// The argument count is left open because options may repeat; PrintTopicStructure checks them
// itself.
void AddTopicsCommands(CommandTable& table) {
    table.push_back({"topics structure", kStructureUsage,
                     "fills the category system from the category files and the units' tags and the Delphi model "
                     "from the units, builds the topic structure of the topic files for a project NAME (default "
                     "Library), linking symbols as a build does (declared in the units, topic in the files), runs "
                     "its link generators and prints categories, topics, contents trees and indexes",
                     kAnyArgumentCount, PrintTopicStructure});
}

}  // namespace vessaro::tool
