// The main build tasks that make the topic files of an output, its topic
// structure, and look after its images.

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/base/digest128.h"
#include "foundation/base/errors.h"
#include "foundation/base/work_threads.h"
#include "foundation/files/build_file_log.h"
#include "foundation/files/file_io.h"
#include "foundation/files/file_names.h"
#include "foundation/files/files.h"
#include "foundation/host/break_check.h"
#include "foundation/logging/log_task.h"
#include "foundation/logging/logger.h"
#include "foundation/logging/trace.h"
#include "foundation/messages/line_and_col_calculator.h"
#include "foundation/messages/processing_messages.h"
#include "framework/components/q4x_strings.h"
#include "framework/components/status_reporter.h"
#include "output/categories/category_system.h"
#include "output/helpsource/body_reads.h"
#include "output/htmlconvert/build_html_files.h"
#include "output/helpsource/vessaro_templato_engine.h"
#include "output/imagehandler/image_handler_interfaces.h"
#include "output/schemadocs/schema_doc_schemas.h"
#include "output/templato/template_parts.h"
#include "output/tasks/main_build_tasks.h"
#include "output/tasks/jobs_beside.h"
#include "output/tasks/main_task_lookups.h"
#include "output/tasks/parallel_unit_topic_files.h"
#include "output/tasks/stored_bodies_ahead.h"
#include "output/tasks/writer_steps.h"
#include "output/tasks/topic_file_attempt.h"
#include "output/tasks/unit_bodies_shown.h"
#include "output/tasks/unit_topic_file_keeping.h"
#include "output/topics/combined_link_translators.h"
#include "output/topics/topic_id_clashes.h"
#include "output/topicstructure/stored_topic_files.h"
#include "output/topicstructure/topic_structure.h"
#include "project/build_process_args.h"
#include "project/output_format_info.h"
#include "project/output_interfaces.h"
#include "project/outputs/engine_settings_interfaces.h"
#include "project/project_delphi.h"
#include "project/tasks/jobs_beside_the_build.h"
#include "project/task_for_output_interfaces.h"
#include "project/vessaro_project.h"
#include "sourceanalysis/model/event_type_provider.h"
#include "sourceanalysis/model/include_calculator.h"
#include "sourceanalysis/model/opascal_implementation.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/parsing/delphi_parser_settings.h"
#include "sourceanalysis/model/unit_structure.h"
#include "sourceanalysis/symbols/library_symbol_table.h"
#include "sourceanalysis/units/delphi_units_database.h"
#include "sourceanalysis/units/unit_parsed_again.h"
#include "sourceanalysis/units/units_in_project_settings.h"
#include "sourceanalysis/units/units_info.h"

namespace vessaro {

namespace {

// Asks the unit structure first, then the provider of the unit parse.
class TL0CombinedEventTypeProvider final : public TInterfacedObject, public IqsEventTypeProvider {
public:
    TL0CombinedEventTypeProvider(IntfPtr<IqsEventTypeProvider> first, IntfPtr<IqsEventTypeProvider> second)
        : first_(std::move(first)), second_(std::move(second)) {
        QS_ASSERT(first_ && second_, kMainTasksUnit);
    }
    TOPascal_EventType* FindEventType(std::string_view name) const override {
        if (TOPascal_EventType* found = first_->FindEventType(name)) return found;
        return second_->FindEventType(name);
    }

private:
    IntfPtr<IqsEventTypeProvider> first_;
    IntfPtr<IqsEventTypeProvider> second_;
};

// The standard translator of the output, with the library's symbols and the
// output's topics.
IntfPtr<IVessaro_CombinedLinkTranslator> StandardTranslator(IQ4RBuildProcess_ExecuteTaskArgs* args,
                                                             const TL1OPascalSymbolTable* symbols) {
    QS_ASSERT(symbols, kMainTasksUnit);
    return IntfPtr<IVessaro_CombinedLinkTranslator>(new TVessaro_StandardCombinedLinkTranslator(
        SymbolLinkTranslatorOf(args), HyperlinkTranslatorOf(args), symbols,
        IntfPtr<IVessaro_HelpFileInfo>(&TopicStructureOf(args))));
}

// What the help-source engines of the current output are bound to.
THelpSourceBinding HelpSourceBindingOf(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    const IntfPtr<IQ4ROutput> output = CurrentOutputOf(args);
    const IntfPtr<IQ4ROutputEngineSettings> settings = SettingsOf(args);
    THelpSourceBinding binding;
    binding.TemplateFile = output->GetDelphiTemplateFileName();
    binding.Project = args->GetProject();
    binding.Output = output;
    binding.ImageHandler = ImageHandlerOf(args);
    binding.SymbolLinkTranslator = SymbolLinkTranslatorOf(args);
    binding.CombinedLinkTranslator = IntfPtr<IVessaro_CombinedLinkTranslator>(
        new TVessaro_SimpleCombinedLinkTranslator(binding.SymbolLinkTranslator, HyperlinkTranslatorOf(args)));
    binding.CategorySystem = CategorySystemOf(args);
    binding.IncludeCalculator = IntfPtr<IQ4RIncludeCalculator>(
        new TQ4RTrivialIncludeCalculator(static_cast<TOPascal_Visibility>(settings->GetMaxVisibility())));
    binding.UnitStructure = UnitStructureOf(args);
    return binding;
}

// What the unit topic files of an output are made with besides the units:
// its kind, template file and folders (their text, the settings and the
// program are the record's concern).
std::string UnitTopicFilesDigest(IQ4ROutput& output, const std::string& cacheDirectory) {
    Digest128 digest;
    digest.Add("UnitTopicFiles 1");
    digest.Add(static_cast<std::int64_t>(output.GetEngineKind()));
    digest.Add(output.GetDelphiTemplateFileName());
    digest.Add(cacheDirectory);
    return digest.Text();
}

// The cache's records are read through one cursor: the work threads'
// topic files take turns.
std::mutex& ImplementationLoadMutex() {
    static std::mutex mutex;
    return mutex;
}

// The unit's routine bodies as the cache stored them, in the cache's turn.
std::string StoredBodiesOf(const std::string& file, int delphiVersion, IqsDelphiParserSettings& settings) {
    const std::lock_guard<std::mutex> lock(ImplementationLoadMutex());
    return GetDelphiUnitsDatabase().StoredImplementation(file, delphiVersion, settings);
}

}  // namespace

void TQ4RMainBuildTasks::PrepareHelpSourceEngine(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    // Made on the first build that writes topic files: one skipped as up to
    // date never pays for the engine and its schema.
    if (!helpSourceEngine_) helpSourceEngine_ = std::make_unique<TqsVessaro_TemplatoEngine>();
    const THelpSourceBinding binding = HelpSourceBindingOf(args);
    TracepaneClient().WriteLine("binding to template file: " + binding.TemplateFile);
    helpSourceEngine_->Prepare(binding);
}

void TQ4RMainBuildTasks::BuildTempTopicFiles(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    QS_ASSERT(eventTypeProvider_, kMainTasksUnit);
    const IntfPtr<IqsEventTypeProvider> eventTypes(
        new TL0CombinedEventTypeProvider(IntfPtr<IqsEventTypeProvider>(UnitStructureOf(args).get()), eventTypeProvider_));
    const IntfPtr<IQ4XStrings> included = StringsVariable(args, "TopicFilesToIncludeInOutput");
    QS_ASSERT(globalSymbolTable_, kMainTasksUnit);
    globalSymbolTable_->SetMaxVisibilityOfClasses(static_cast<std::uint8_t>(SettingsOf(args)->GetMaxVisibility()));
    PrepareHelpSourceEngine(args);
    // A template file without the unit template fails the task here, once,
    // rather than each unit's file.
    helpSourceEngine_->RequireTemplate("UnitHelpSource");
    TVessaroProject& project = ProjectOf(args);
    IQ4RBuildProcess_TaskForOutput& task = CurrentTaskOf(args);
    IQ4XStatusReporter& reporter = StatusReporterOf(args);
    reporter.SetMax(project.Delphi().GetSourceFileCount());
    const IntfPtr<IQ4ROutput> output = CurrentOutputOf(args);
    const IntfPtr<TQ4RUnitStructure> structure = UnitStructureOf(args);
    std::vector<IntfPtr<IQ4RSourceFile>> files;
    std::vector<std::string> fileNames;  // their full names, each resolved once
    for (const IntfPtr<IQ4RSourceFile>& file : SourceFilesOf(project)) {
        std::string name = file->GetFullName(kCollectDelphiUnits);
        if (!structure->IsLeftOutFile(name)) {
            task.IncProgressMax();
            files.push_back(file);
            fileNames.push_back(std::move(name));
            continue;
        }
        ProcessMessagesAndCheckBreak();
        reporter.StepPosition();
    }
    // Named on the work threads, which name them again as they write them.
    std::vector<UnitTopicFileKeeping::File> topicFiles(files.size());
    ForEachInChunks(static_cast<int>(files.size()), [&](int i) {
        const auto at = static_cast<size_t>(i);
        topicFiles[at] = {output->GetUnitTopicFileName(files[at].get()), structure->FindUnitByFileName(fileNames[at])};
    });
    // The work threads (one, with a single thread: the memos are filled on
    // work threads only) share the merged symbol lists, which must be made
    // before.
    const bool mayUseThreads = globalSymbolTable_->MergedListsBuilt() &&
                               HasOneUnitPerFile(*structure, fileNames);
    // A unit topic file stands as the last build wrote it when nothing it
    // was made of changed since: the record's answer for the templates, the
    // output and the program, the memos' for the units.
    const std::string cacheDirectory = SettingsOf(args)->GetOutputCacheDirectory();
    std::string clashes;
    if (topicIDClashes_)
        for (const TTopicIDClash& clash : topicIDClashes_->Clashes())
            clashes += clash.Later.Unit + '.' + clash.Later.Name + '.' + clash.Later.Member + '\t' + clash.ID + '\t' +
                       clash.QualifiedID + '\n';
    UnitTopicFileKeeping kept(mayUseThreads, cacheDirectory, UnitTopicFilesDigest(*output, cacheDirectory),
                              *structure, clashes, topicFiles);
    // The bodies each file shows tell a later build whether a change inside
    // a unit's bodies reaches its file.
    UnitBodiesShownMemo bodiesShown(cacheDirectory, fileNames);
    // The bodies of the files the work threads write are read from the
    // cache ahead of them, on a thread of their own.
    std::unique_ptr<StoredBodiesAhead> bodiesAhead;
    UnitTopicFilesWork work;
    work.Count = static_cast<int>(files.size());
    work.Build = [&](int i, TqsVessaro_TemplatoEngine& engine) {
        const std::unique_ptr<UnitTopicFileKeeping::Recording> reads = kept.RecordReads(i);
        std::vector<ShownBody> shown;
        const bool written = AttemptTopicFile(fileNames[static_cast<size_t>(i)], [&] {
            std::optional<std::string> stored = bodiesAhead ? bodiesAhead->Take(i) : std::nullopt;
            BuildUnitTopicFile(args, *files[i], *eventTypes, engine, shown, std::move(stored));
        });
        if (written) bodiesShown.Written(i, std::move(shown));
        return written;
    };
    // The user's break and the progress, on this thread, after each file.
    work.Done = [&](int i, bool written) {
        ProcessMessagesAndCheckBreak();
        reporter.StepPosition();
        if (!written) return;
        task.StepProgress();
        included->Add(topicFiles[static_cast<size_t>(i)].topicFile);
    };
    // Made on the work threads, bound as main is from what is found here.
    // Quietly: main's binding logged what the settings said.
    THelpSourceBinding workBinding = [&] {
        const LoggerScope quiet(NullLogger());
        return HelpSourceBindingOf(args);
    }();
    workBinding.RunLimit = helpSourceEngine_->RunLimit();
    work.MakeEngine = [&workBinding] {
        auto engine = std::make_unique<TqsVessaro_TemplatoEngine>();
        engine->Bind(workBinding);
        return engine;
    };
    work.TopicFile = [&](int i) -> const std::string& { return topicFiles[static_cast<size_t>(i)].topicFile; };
    work.MayKeep = [&](int i) { return kept.MayKeep(i); };
    work.ReadAhead = [&](std::vector<int> order) {
        IqsDelphiParserSettings* settings = &ParserSettings(args);
        const int delphiVersion = project.GetDelphiVersion();
        bodiesAhead = std::make_unique<StoredBodiesAhead>(std::move(order), [&fileNames, settings, delphiVersion](int i) {
            return StoredBodiesOf(fileNames[static_cast<size_t>(i)], delphiVersion, *settings);
        });
    };
    {
        // The bodies of the units are read from the cache one after another.
        const UnitsCacheReading reading(GetDelphiUnitsDatabase());
        // Their reading ahead ends before the cache's reading does.
        struct StopReadingAhead {
            std::unique_ptr<StoredBodiesAhead>& ahead;
            ~StopReadingAhead() { ahead.reset(); }
        } stopReadingAhead{bodiesAhead};
        BuildUnitTopicFiles(*helpSourceEngine_, ImageHandlerOf(args).get(), mayUseThreads, work, kept.Memo());
    }
    kept.Save();
    bodiesShown.Save();
}

void TQ4RMainBuildTasks::BuildUnitTopicFile(IQ4RBuildProcess_ExecuteTaskArgs* args, IQ4RSourceFile& sourceFile,
                                            IqsEventTypeProvider& eventTypes, TqsVessaro_TemplatoEngine& engine,
                                            std::vector<ShownBody>& shown, std::optional<std::string> stored) {
    const std::string topicFile = CurrentOutputOf(args)->GetUnitTopicFileName(&sourceFile);
    TLogTask outer("Building Delphi Unit Temp Topic file: " + topicFile);
    if (!IsWorkThread()) StatusReporterOf(args).SetStatusText(AbbreviatePath(topicFile, true, true));
    Logger().LogDetail("Getting Unit");
    TOPascal_Unit* unit = &UnitOfSourceFile(*UnitStructureOf(args), sourceFile.GetFullName(kCollectDelphiUnits));
    TVessaroProject& project = ProjectOf(args);
    std::string storedImplementation =
        stored ? std::move(*stored)
               : StoredBodiesOf(sourceFile.GetFullName(kCollectDelphiUnits), project.GetDelphiVersion(),
                                ParserSettings(args));
    // Read from its stored form outside the turn: the threads' turns were
    // most of this step.
    bool damaged = false;
    std::unique_ptr<TOPascal_UnitImplementation> implementation =
        ImplementationOfStoredForm(std::move(storedImplementation), GetDelphiUnitsDatabase(), unit->Name, damaged);
    if (damaged) {
        // The record's bodies do not read: the unit is parsed again (with
        // messages of its own; the project parse reported what it had) and
        // its record replaced.
        const std::lock_guard<std::mutex> lock(ImplementationLoadMutex());
        const IntfPtr<TL0UnitsInfo> registry(dynamic_cast<TL0UnitsInfo*>(eventTypeProvider_.get()));
        const IntfPtr<IqsDelphiParserSettings> settings =
            MakeProjectParserSettings(project, IntfPtr<IqsProcessingMessages>(new TqsProcessingMessages), registry,
                                      listings_)
                .Full;
        implementation = ImplementationParsedAgain(GetDelphiUnitsDatabase(), sourceFile.GetFullName(kCollectDelphiUnits),
                                                   project.GetDelphiVersion(), settings);
    }
    unit->SetImplementation(std::move(implementation));
    struct ReleaseImplementation {
        TOPascal_Unit& unit;
        ~ReleaseImplementation() { unit.ReleaseImplementation(); }
    } releaseImplementation{*unit};
    {
        TLogTask inner("Building UnitHelp Source");
        engine.SetEventTypeProvider(IntfPtr<IqsEventTypeProvider>(&eventTypes));
        struct ClearProvider {
            TqsVessaro_TemplatoEngine& engine;
            ~ClearProvider() { engine.SetEventTypeProvider(nullptr); }
        } clearProvider{engine};
        const BodyReadsScope bodiesRead;
        engine.BuildUnitFile(unit, topicFile);
        // Taken while the bodies are attached.
        shown = ShownBodiesOf(*unit, bodiesRead.Read());
        inner.Succeeded();
    }
    outer.Succeeded();
}

void TQ4RMainBuildTasks::BuildLibraryOverview(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    PrepareHelpSourceEngine(args);
    const std::string file = CurrentOutputOf(args)->GetOverviewTopicFileName();
    helpSourceEngine_->BuildSimpleLibraryOverviewFile(schemas_.get(), file);
    StringsVariable(args, "TopicFilesToIncludeInOutput")->Add(file);
    CurrentTaskOf(args).SetPercentDone(100);
}

void TQ4RMainBuildTasks::BuildUnitDependenciesFile(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    const IntfPtr<IQ4ROutput> output = CurrentOutputOf(args);
    if (SettingsOf(args)->GetImplementation()) {
        const IntfPtr<TQ4RUnitStructure> structure = UnitStructureOf(args);
        PrepareHelpSourceEngine(args);
        QS_ASSERT(globalSymbolTable_, kMainTasksUnit);
        IQ4XStatusReporter& reporter = StatusReporterOf(args);
        reporter.SetMax(structure->UnitCount());
        ProcessMessagesAndCheckBreak();
        {
            const ClearStatusText clear{reporter};
            helpSourceEngine_->ClearOutput();
            helpSourceEngine_->RequireTemplate("UnitDependencyTopicsFileStart").Execute();
            for (int i = 0; i < structure->UnitCount(); ++i) {
                ProcessMessagesAndCheckBreak();
                helpSourceEngine_->BuildUnitDependencyTopic(structure->GetUnit(i));
                reporter.SetPosition(i);
            }
            helpSourceEngine_->EndUnitDependencyTopicsFile();
        }
        const std::string file = output->GetUnitDependenciesTopicFileName();
        TracepaneClient().WriteLine("Saving to file: " + file);
        helpSourceEngine_->SaveOutputToFile(file);
        StringsVariable(args, "TopicFilesToIncludeInOutput")->Add(file);
    }
    CurrentTaskOf(args).SetPercentDone(100);
}

void TQ4RMainBuildTasks::ConvertDatabaseDocIntoTopicFiles(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    ProjectOf(args);
    StatusReporterOf(args);
    if (schemas_->GetCount() == 0) {
        CurrentTaskOf(args).SetPercentDone(100);
        return;
    }
    BuildSchemaTopicFiles(args, *schemas_);
}

namespace {

// Where an output keeps its topic files' structures between builds; empty
// for an output that keeps none. The pages of an HTML output parse a file
// whose structure was read from there themselves, on the work threads; the
// other formats would parse it on the main thread.
std::string StoredTopicFilesName(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    const std::int32_t kind = CurrentOutputOf(args)->GetEngineKind();
    if (kind != kEngineKindPlainHTML && kind != kEngineKindHTMLHelp) return {};
    return SettingsOf(args)->GetOutputCacheDirectory() + "TopicStructures.txt";
}

// What the last build stored, when its outputs stand; nil otherwise.
std::shared_ptr<const StoredTopicFiles> ReadStoredTopicFiles(const std::string& fileName) {
    if (!LastBuildOutputsStand()) return nullptr;
    std::optional<StoredTopicFiles> stored;
    try {
        stored = ParseStoredTopicFilesKeepingText(ReadFileBytes(fileName));
    } catch (const Exception&) {
        // None: every file is parsed.
    }
    return stored ? std::make_shared<const StoredTopicFiles>(std::move(*stored)) : nullptr;
}

}  // namespace

void TQ4RMainBuildTasks::BuildTopicStructurePhase1(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    const IntfPtr<IQ4XStrings> files = StringsVariable(args, "TopicFilesToBuildStructureFor");
    AppendProjectTopicFiles(ProjectOf(args), *files);
    StatusReporterOf(args).SetMax(files->GetCount() + 1);
    const IntfPtr<IVessaro_CombinedLinkTranslator> translator = StandardTranslator(args, globalSymbolTable_.get());
    if (const std::string stored = StoredTopicFilesName(args); !stored.empty()) {
        // A build before in this process may still be writing them.
        WaitForJobsBesideTheBuild();
        TopicStructureOf(args).StoreTopicFiles(ReadStoredTopicFiles(stored));
    }
    TopicStructureOf(args).BuildTopicStructure(true, CurrentOutputOf(args)->GetHelpFileName(), ToVector(*files), args,
                                               translator.get(), SymbolLinkTranslatorOf(args).get());
}

void TQ4RMainBuildTasks::BuildTopicStructurePhase2(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    // Read while the structure is built: the page step waited for it.
    StartReadingPageMemoAhead(args);
    const IntfPtr<IQ4XStrings> built = StringsVariable(args, "TopicFilesToBuildStructureFor");
    const IntfPtr<IQ4XStrings> included = StringsVariable(args, "TopicFilesToIncludeInOutput");
    std::vector<std::string> files;
    for (int i = 0; i < included->GetCount(); ++i)
        if (!built->Contains(included->GetString(i))) files.push_back(included->GetString(i));
    StatusReporterOf(args).SetMax(static_cast<int>(files.size()));
    TQ4RTOC& toc = TopicStructureOf(args);
    const IntfPtr<IVessaro_CombinedLinkTranslator> translator = StandardTranslator(args, globalSymbolTable_.get());
    toc.BuildTopicStructure(false, {}, files, args, translator.get(), SymbolLinkTranslatorOf(args).get());
    // The stored structures are written beside the build's later steps,
    // which read neither them nor the file (the next build's first phase
    // does); the build waits for the write at its end.
    if (const std::string stored = StoredTopicFilesName(args); !stored.empty() && toc.StoresTopicFiles()) {
        BeforeWritingBeside(stored);
        RunBesideTheBuild([stored, files = toc.TakeStoredTopicFiles()] {
            WriteGeneratedFileAlreadyNoted(stored, StoredTopicFilesText(files));
        });
    }
    GenerateContentsLinks(args, toc);

    // The contents file.
    TVessaroProject& project = ProjectOf(args);
    QS_ASSERT(project.GetMasterTopicFile(), kMainTasksUnit);
    IQ4RBuildProcess_TaskForOutput& task = CurrentTaskOf(args);
    task.IncProgressMax();
    const IntfPtr<IQ4ROutput> output = CurrentOutputOf(args);
    const std::string writerPath = output->GetTOCWriterPath();
    const std::string contentsFile = SettingsOf(args)->GetContentsFileName();
    const std::string master = project.GetMasterTopicFile()->GetPath();
    if (!writerPath.empty() && !contentsFile.empty() && !master.empty()) {
        StatusReporterOf(args).SetStatusText("Generating TOC file");
        WriteContentsFile(args, toc, writerPath, master, contentsFile);
    }
    // Taken to be written or never wanted: the last build's stored forms
    // are not held through the page step either.
    toc.DropStoredTopicFiles();
    task.StepProgress();
}

void TQ4RMainBuildTasks::PrepareImageSystem(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    ImageHandlerOf(args)->Prepare(args);
}

void TQ4RMainBuildTasks::ProcessImages(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    ImageHandlerOf(args)->ProcessImages(args);
}

void TQ4RMainBuildTasks::CopyStandardImageFiles(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    const std::int32_t kind = CurrentOutputOf(args)->GetEngineKind();
    if (kind == 2 || kind == 3) {
        const IntfPtr<IQ4ROutputEngineSettings> settings = SettingsOf(args);
        const std::string source = settings->GetTemplateImagesDirectory();
        const std::string target = settings->GetImagesDirectory();
        if (!source.empty() && IsDirectory(source)) {
            L1CreateDirectoryIfNotExists(target, false, "");
            CopyFilesByMask(source, "*.*", target);
        }
    }
    CurrentTaskOf(args).SetPercentDone(100);
}

void TQ4RMainBuildTasks::BuildRTFFiles(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    const IntfPtr<IQ4ROutputEngineSettings> settings = SettingsOf(args);
    auto* rtf = dynamic_cast<IQ4ROutputEngineSettings_RTFOutput*>(settings.get());
    if (!rtf) throw Exception("Output engine needs to support IQ4ROutputEngineSettings_RTFOutput");
    const std::string directory = rtf->GetRTFDirectory();
    QS_ASSERT(!directory.empty(), kMainTasksUnit);
    const IntfPtr<IQ4XStrings> files = StringsVariable(args, "TopicFilesToIncludeInOutput");
    AppendProjectTopicFiles(ProjectOf(args), *files);
    const IntfPtr<IVessaro_CombinedLinkTranslator> translator = StandardTranslator(args, globalSymbolTable_.get());
    std::vector<std::string> targets;
    for (int i = 0; i < files->GetCount(); ++i)
        targets.push_back(IncludeBackslashAndJoin(directory, ExtractFileNameOnly(files->GetString(i)) + ".rtf"));
    ConvertTopicFilesToRTF(args, *translator, *SymbolLinkTranslatorOf(args), ToVector(*files), targets,
                           CurrentOutputOf(args)->GetEngineKind() == 4);
}

void TQ4RMainBuildTasks::BuildHTMLFiles(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    const IntfPtr<IQ4XStrings> files = StringsVariable(args, "TopicFilesToIncludeInOutput");
    AppendProjectTopicFiles(ProjectOf(args), *files);
    ConvertTopicFilesToHTML(args, TopicStructureOf(args), ToVector(*files), globalSymbolTable_.get());
}

}  // namespace vessaro
