// helpsource build: the help-source template engine of one output run over
// Object Pascal units named on the command line, writing their topic files,
// the library overview and the unit dependencies.

#include <filesystem>
#include <optional>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/files/files.h"
#include "foundation/files/file_names.h"
#include "foundation/messages/processing_messages.h"
#include "framework/components/component_interfaces.h"
#include "output/categories/category_system.h"
#include "output/helpsource/vessaro_templato_engine.h"
#include "output/imagehandler/image_handler_interfaces.h"
#include "output/templato/template_parts.h"
#include "output/tasks/topic_file_attempt.h"
#include "output/topics/combined_link_translators.h"
#include "output/topics/link_translator_registration.h"
#include "output/schemadocs/schema_doc_schemas.h"
#include "framework/properties/property_interfaces.h"
#include "project/database/db_schema_docs.h"
#include "project/outputs/outputs.h"
#include "project/vessaro_project.h"
#include "sourceanalysis/model/include_calculator.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "output/imagehandler/image_handler.h"
#include "project/project_delphi.h"
#include "framework/components/file_name_objects.h"
#include "tools/image_step_support.h"
#include "tools/loaded_packages.h"
#include "tools/tool_commands.h"
#include "tools/unit_categories.h"
#include "tools/unit_arguments.h"
#include "tools/units_as_project.h"

namespace vessaro::tool {

namespace {

const char* const kHelpSourceUsage =
    "[--format WinHelp|PlainHTML|HTMLHelp] [--name NAME] [--template FILE] [--schemadoc [IDENT=]FILE]... "
    "[--dcr FILE]... [--catdoc FILE]... [--implementation] [-D DEF]... [-I DIR]... -o DIR SOURCES...";

// The values a run starts from. The directory and the sources have no default and must be given;
// the template may stay empty, and the output's own is then used.
struct HelpSourceOptions {
    // Serves as both the engine and the name of the output that is added below.
    std::string format = "HTMLHelp";
    std::string name = "Library";
    std::string templateFile;
    std::string directory;
    // "[IDENT=]FILE": schema-doc entries of the project.
    std::vector<std::string> schemaDocs;
    // Component image files (.dcr) of the project.
    std::vector<std::string> dcrFiles;
    // Category files, and whether tags in implementation sections count.
    std::vector<std::string> catdocs;
    bool implementation = false;
    UnitArguments units;
    std::vector<std::string> sources;
};

// Reads the options in any order, mixed with the sources, and returns false for everything that
// should end in the usage text.
bool ReadHelpSourceOptions(const std::vector<std::string>& args, HelpSourceOptions& options) {
    for (size_t i = 0; i < args.size(); ++i) {
        // Taken before the unit arguments are read. When they accept the argument the loop goes on
        // at once, so this value is only used for the position it was computed for.
        const bool hasValue = i + 1 < args.size();
        if (options.units.Read(args, i)) continue;
        // Options that may be repeated add to a list; the others keep their last value. An option
        // at the end without its value matches none of these branches, reaches the test for a
        // leading dash and returns false.
        if (args[i] == "--format" && hasValue)
            options.format = args[++i];
        else if (args[i] == "--name" && hasValue)
            options.name = args[++i];
        else if (args[i] == "--template" && hasValue)
            options.templateFile = args[++i];
        else if (args[i] == "--schemadoc" && hasValue)
            options.schemaDocs.push_back(args[++i]);
        else if (args[i] == "--dcr" && hasValue)
            options.dcrFiles.push_back(FullUnitFileName(args[++i]));
        else if (args[i] == "--catdoc" && hasValue)
            options.catdocs.push_back(args[++i]);
        else if (args[i] == "--implementation")
            options.implementation = true;
        else if (args[i] == "-o" && hasValue)
            options.directory = args[++i];
        else if (!args[i].empty() && args[i][0] == '-')
            return false;
        else
            options.sources.push_back(args[i]);
    }
    // The name has a default, so it is empty only when --name was given an empty value.
    return !options.directory.empty() && !options.sources.empty() && !options.name.empty();
}

// Stands in for the build's image handler: the project has no images.
class NoImages final : public TInterfacedObject, public IQ4RImageHandler {
public:
    // File names and references pass through unchanged, while the two questions about images are
    // answered with no, so the engine can ask without testing for a missing handler.
    std::string ResolveImageFileName(const std::string& baseName) override { return baseName; }
    std::string GetImageReference(const std::string& name) override { return name; }
    bool IsKnownImage(const std::string&) override { return false; }
    std::string GetOutputImageFileName(const std::string& baseName) override { return baseName; }
    bool MarkComponentImageUsed(const std::string&) override { return false; }
    void Prepare(IQ4RBuildProcess_ExecuteTaskArgs*) override {}
    void ProcessImages(IQ4RBuildProcess_ExecuteTaskArgs*) override {}
};

// The file has to be on disk already, because file_size throws for a missing one. It is therefore
// called only after the writing step.
void PrintWritten(const std::string& file, std::ostream& out) {
    out << std::filesystem::file_size(file) << ' ' << file << '\n';
}

// Goes through the whole run in order: parse the sources, make a project in memory with one
// output, fill the binding, then let one engine write the unit topics, the overview and the
// dependencies. Component images come last.
int BuildHelpSource(const std::vector<std::string>& args, std::ostream& out) {
    HelpSourceOptions options;
    if (!ReadHelpSourceOptions(args, options)) {
        std::cerr << "vessaro-tool: usage: vessaro-tool helpsource build " << kHelpSourceUsage << '\n';
        return 2;
    }
    // Lives outside the try and through the whole run, since the link translators are taken from
    // its registry.
    LoadedPackages loaded{PackageOptions{}};
    if (loaded.Failed()) return 1;
    try {
        UnitsAsProject parsed = ParseUnitsAsProject(options.sources, options.units);
        // Parse messages are passed on to stderr and don't stop the run or set the exit code by
        // themselves.
        for (int i = 0; i < parsed.messages->Count(); ++i)
            std::cerr << parsed.messages->GetMessage(i)->GetText() << '\n';
        // As the build does before the topic files: overloads' tags gathered
        // into their groups.
        for (int i = 0; i < parsed.units.Structure->UnitCount(); ++i)
            parsed.units.Structure->GetUnit(i)->BuildGroupDocTags();

        const IntfPtr<TVessaroProject> project(new TVessaroProject);
        project->SetName(options.name);
        // Places the project in the -o directory: with the name Library this is Library.Q4RProject
        // in there. It is set before the output is asked for its file names. Nothing in this
        // function saves the project file.
        project->GetProjectFileName()->SetName(
            IncludeBackslashAndJoin(FullUnitFileName(options.directory), options.name + ".Q4RProject"));
        for (const std::string& schemaDoc : options.schemaDocs) {
            // The first equals sign splits the entry: "db=shop.xml" gives the identifier "db" and
            // the file "shop.xml". Without one, the whole text is the file and the identifier
            // comes from its name. A path that contains an equals sign itself needs an identifier
            // in front.
            const size_t equals = schemaDoc.find('=');
            const std::string file = FullUnitFileName(equals == std::string::npos ? schemaDoc : schemaDoc.substr(equals + 1));
            const std::string ident = equals == std::string::npos ? ExtractFileNameOnly(file) : schemaDoc.substr(0, equals);
            TQ4R_DBSchemaDoc* entry = project->GetDBSchemaDocs().Add(ident);
            entry->SetSchemaName(ident);
            entry->SetSchemaIdentifier(ident);
            entry->SetDocFilename(file);
        }
        const IntfPtr<TQ4ROutputs> outputs(new TQ4ROutputs(*project));
        project->SetOutputs(outputs);
        const IntfPtr<IQ4ROutput> output = outputs->AddNewForEngine(options.format, options.format);
        const IntfPtr<IQ4ROutputEngineSettings> settings = output->GetEngineSettings();
        // With component image files the build's own image handler names
        // the palette pictures and writes the ones the pages show.
        std::optional<ImageApplication> imageApplication;
        // Stays empty without .dcr files, which the tests of images.handler below rely on. It is
        // declared after the image application and so destroyed before it.
        PreparedImageHandler images;
        if (!options.dcrFiles.empty()) {
            imageApplication.emplace();
            // The files go into the project before the handler is prepared, because the handler is
            // made from the project and its output.
            for (const std::string& file : options.dcrFiles)
                project->Delphi().GetComponentImageFiles()->AddNew()->SetName(file);
            images = PrepareImageHandler(project, output);
        }

        // The same translator is bound twice, directly and inside the combined one, so symbol
        // links come out alike on both ways.
        const IntfPtr<IVessaro_SymbolLinkTranslator> symbols = GetStandardSymbolLinkTranslator(loaded.Registry());
        THelpSourceBinding binding;
        // A template from the command line is resolved to a full name; otherwise the output's
        // choice is taken as it is.
        binding.TemplateFile = options.templateFile.empty() ? output->GetDelphiTemplateFileName()
                                                            : FullUnitFileName(options.templateFile);
        binding.Project = project;
        binding.Output = output;
        // The binding gets a handler in either case: the build's own when .dcr files were given,
        // else the one that knows no images.
        binding.ImageHandler = images.handler ? IntfPtr<IQ4RImageHandler>(images.handler.get())
                                              : IntfPtr<IQ4RImageHandler>(new NoImages);
        binding.SymbolLinkTranslator = symbols;
        binding.CombinedLinkTranslator = IntfPtr<IVessaro_CombinedLinkTranslator>(new TVessaro_SimpleCombinedLinkTranslator(
            symbols, GetHyperLinkTranslatorOfFormat(loaded.Registry(), output->GetEngineName())));
        // Filled before the engine is prepared, from the category files and the parsed units, so
        // that the pages can use the finished categories.
        const IntfPtr<IqsCategorySystem> categories(new TqsCategorySystem);
        // What fails here is named and makes the exit code 1; the build goes on.
        const int categoryResult =
            FillCategories(*categories, options.catdocs, &parsed, options.sources, options.implementation);
        binding.CategorySystem = categories;
        // The settings hold the visibility limit as a number, and the cast is right only while
        // those numbers follow the order of the TOPascal_Visibility values.
        binding.IncludeCalculator = IntfPtr<IQ4RIncludeCalculator>(
            new TQ4RTrivialIncludeCalculator(static_cast<TOPascal_Visibility>(settings->GetMaxVisibility())));
        binding.UnitStructure = parsed.units.Structure;

        TqsVessaro_TemplatoEngine engine;
        // Called once, after the last field of the binding is set. The same engine then serves all
        // three kinds of file.
        engine.Prepare(binding);
        int written = 0;
        int failed = 0;
        for (const std::string& source : parsed.files) {
            // A source left out of the structure is counted neither as written nor as failed.
            if (parsed.units.Structure->IsLeftOutFile(source)) continue;
            const std::string topicFile = settings->GetOutputCacheDirectory() + ExtractFileNameOnly(source) + ".topics";
            // Each unit has its own try, so a failure costs only that unit's topic file: it is
            // reported as a warning and counted, and the loop goes on.
            try {
                // Looked up inside the try, so that an exception from the lookup also counts
                // against this source alone.
                TOPascal_Unit* unit = &UnitOfSourceFile(*parsed.units.Structure, source);
                engine.SetEventTypeProvider(parsed.units.EventTypes);
                struct ClearProvider {
                    TqsVessaro_TemplatoEngine& engine;
                    // Takes the provider back whether the unit file was built or an exception left
                    // the block, so the engine holds it only while it works on one unit.
                    ~ClearProvider() { engine.SetEventTypeProvider(nullptr); }
                } clearProvider{engine};
                engine.BuildUnitFile(unit, topicFile);
                PrintWritten(topicFile, out);
                // Counted only after the file's size could be printed, so the final figure agrees
                // with the lines above it.
                ++written;
            } catch (const Exception& e) {
                std::cerr << "warning: " << TopicFileFailure(source, e) << '\n';
                ++failed;
            }
        }
        const std::string overview = output->GetOverviewTopicFileName();
        // Handed to the engine by pointer, so it has to live until the overview is built. Without
        // --schemadoc it stays empty and the overview is written all the same.
        TqsDBSchemaDoc_Schemas schemas;
        for (int i = 0; i < project->GetDBSchemaDocs().GetCount(); ++i)
            schemas.AddDocFile(*project->GetDBSchemaDocs().GetItem(i));
        engine.BuildSimpleLibraryOverviewFile(&schemas, overview);
        PrintWritten(overview, out);

        // The dependency file is put together in the engine's output, so what is left there from
        // earlier work has to go first. Start template, one topic per unit, end and saving must
        // keep this order to give one complete file.
        engine.ClearOutput();
        engine.RequireTemplate("UnitDependencyTopicsFileStart").Execute();
        // Runs over the units of the structure and not over the source files, so a unit whose
        // topic file failed still gets its dependency topic.
        for (int i = 0; i < parsed.units.Structure->UnitCount(); ++i)
            engine.BuildUnitDependencyTopic(parsed.units.Structure->GetUnit(i));
        engine.EndUnitDependencyTopicsFile();
        const std::string dependencies = output->GetUnitDependenciesTopicFileName();
        engine.SaveOutputToFile(dependencies);
        PrintWritten(dependencies, out);

        // Comes after the pages because only the pictures they show are written, and that is known
        // only when the pages have been made.
        if (images.handler) {
            images.handler->ProcessImages(images.taskArgs.get());
            out << images.handler->LastSuccesses() << '/' << images.handler->LastAttempts() << " component images in "
                << settings->GetImagesDirectory() << '\n';
        }
        out << written << " unit topic files, " << failed << " failed\n";
        // A failed unit or a problem with the categories gives 1. The image counts are only
        // printed and don't affect the code.
        return failed == 0 && categoryResult == 0 ? 0 : 1;
    } catch (const EAbort&) {
        // Caught ahead of the general handler so that an abort ends the command with exit code 1
        // but without a message from here.
        return 1;
    } catch (const Exception& e) {
        std::cerr << "vessaro-tool: " << e.Message() << '\n';
        return 1;
    }
}

}  // namespace

// Registered for any number of arguments, since the option reader checks them and the command
// prints its own usage text with exit code 2.
void AddHelpSourceCommands(CommandTable& table) {
    table.push_back({"helpsource build", kHelpSourceUsage,
                     "parses the sources as the units of a project NAME (default Library) in DIR with one output "
                     "of the format (default HTMLHelp) and the component images of the .dcr files, fills the categories "
                     "from the category files and the units' tags, runs the output's template file (or FILE) and writes each "
                     "unit's topic file, the library overview and the unit dependencies into DIR/LocalCache/<format>/; "
                     "prints '<bytes> <file>' per file, with .dcr files '<ok>/<attempts> component images in <dir>' "
                     "for the pictures the pages show, then '<N> unit topic files, <M> failed'; exit code 1 when "
                     "one failed",
                     kAnyArgumentCount, BuildHelpSource});
}

}  // namespace vessaro::tool
