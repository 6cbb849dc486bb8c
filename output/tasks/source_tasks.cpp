// The main build tasks that work on the sources: unit docs and units parsed,
// the unit structure, the symbol tables and run-time database, merged and
// inherited documentation, component marks, the object model and the
// database-schema documentation.

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/base/serial_worker.h"
#include "foundation/base/string_list.h"
#include "foundation/base/work_threads.h"
#include "foundation/files/build_file_log.h"
#include "foundation/files/deferred_file_log.h"
#include "foundation/files/directory_listing_cache.h"
#include "foundation/files/file_lookup.h"
#include "foundation/files/file_names.h"
#include "foundation/files/files.h"
#include "foundation/files/parallel_pieces.h"
#include "foundation/host/break_check.h"
#include "foundation/logging/deferred_logger.h"
#include "foundation/logging/log_task.h"
#include "foundation/logging/logger.h"
#include "framework/components/named_value.h"
#include "framework/components/status_reporter.h"
#include "framework/properties/property_interfaces.h"
#include "output/docs/component_marks.h"
#include "output/docs/delphi_model_task.h"
#include "output/docs/doc_inheritance_logic.h"
#include "output/docs/see_tag_completer.h"
#include "output/docs/simple_property_doc_inheritance_handler.h"
#include "output/helpsource/vessaro_templato_engine.h"
#include "output/imagehandler/image_handler_interfaces.h"
#include "output/schemadocs/schema_doc_schemas.h"
#include "output/tasks/main_build_tasks.h"
#include "output/tasks/main_task_lookups.h"
#include "output/topics/symbol_link_translator.h"
#include "output/topics/topic_id_clashes.h"
#include "project/build_process_args.h"
#include "project/build_variables.h"
#include "project/database/db_schema_docs.h"
#include "project/output_interfaces.h"
#include "project/project_delphi.h"
#include "project/task_for_output_interfaces.h"
#include "project/vessaro_project.h"
#include "sourceanalysis/cache/checked_unit_records.h"
#include "sourceanalysis/cache/damaged_record.h"
#include "sourceanalysis/model/include_calculator.h"
#include "sourceanalysis/parsing/delphi_parser_settings.h"
#include "sourceanalysis/parsing/unit_parse_inputs.h"
#include "sourceanalysis/model/opascal_class.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/model/unit_structure.h"
#include "sourceanalysis/symbols/library_symbol_table.h"
#include "sourceanalysis/symbols/runtime_database_builder.h"
#include "sourceanalysis/unitdocs/binary_unit_doc.h"
#include "sourceanalysis/unitdocs/binary_unit_docs_provider.h"
#include "sourceanalysis/unitdocs/unit_doc_files_parsing.h"
#include "sourceanalysis/units/delphi_units_database.h"
#include "sourceanalysis/units/units_in_project_parser.h"

namespace vessaro {

namespace {

// False for a unit-doc file the build's listings show is not there: its
// name was resolved through them, so each task that asks again would only
// look at the disk to hear the same. True when there are no listings.
bool UnitDocMayBeThere(const std::string& fileName) {
    DirectoryListingCache* listings = CurrentBuildListings();
    return !listings || !FindFileIgnoringCase(fileName, listings).empty();
}

}  // namespace

void TQ4RMainBuildTasks::ParseUnitDocFiles(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    TVessaroProject& project = ProjectOf(args);
    TStringList collected;
    project.CollectFiles(kCollectUnitDocs, &collected);
    TStringList files;
    for (int i = 0; i < collected.Count(); ++i)
        if (UnitDocMayBeThere(collected.Strings(i))) files.Add(collected.Strings(i));
    ::vessaro::ParseUnitDocFiles(&files, &GetBinaryUnitDocsProvider(), args->GetBuildDepth() == kBuildDepthDeep,
                                 args->GetStatusReporter().get());
    CurrentTaskOf(args).SetPercentDone(100);
}

void TQ4RMainBuildTasks::ParseDelphiUnits(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    eventTypeProvider_ = nullptr;
    parserSettings_ = nullptr;
    leftOutUnitFiles_.clear();
    failedUnitFiles_.clear();
    listings_ = std::make_shared<DirectoryListingCache>();
    checkedUnits_ = std::make_shared<CheckedUnitRecords>();
    TVessaroProject& project = ProjectOf(args);
    IntfPtr<IqsEventTypeProvider> provider;
    const UnitsInProjectCounts counts = ParseUnitsInProject(&project, args->GetMessages(), args->GetStatusReporter(),
                                                            provider, listings_, checkedUnits_);
    for (const LeftOutUnitFile& file : counts.LeftOut) leftOutUnitFiles_.push_back(file.FileName);
    failedUnitFiles_ = counts.FailedFiles;
    eventTypeProvider_ = provider;
    CurrentTaskOf(args).SetPercentDone(100);
}

void TQ4RMainBuildTasks::BuildInMemoryUnitStructure(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    const IntfPtr<TQ4RUnitStructure> structure = UnitStructureOf(args);
    TVessaroProject& project = ProjectOf(args);
    IQ4RBuildProcess_TaskForOutput& task = CurrentTaskOf(args);
    IQ4XStatusReporter& reporter = StatusReporterOf(args);
    IqsDelphiParserSettings& settings = ParserSettings(args);
    reporter.SetMax(project.Delphi().GetSourceFileCount());
    const int version = project.GetDelphiVersion();
    for (const std::string& file : leftOutUnitFiles_) structure->AddLeftOutFile(file);
    const UnitsCacheReading reading(GetDelphiUnitsDatabase());
    // The stored forms this build's parse kept are read into units on the
    // work threads; a unit without one is looked up in the cache on this
    // thread, where the units are also added in the order of the files.
    struct Piece {
        std::string source;
        std::optional<std::string> stored;
        std::unique_ptr<TOPascal_Unit> unit;
    };
    std::vector<Piece> pieces;
    const std::shared_ptr<CheckedUnitRecords> checked = settings.GetCheckedUnitRecords();
    const std::string fingerprint = checked ? ParseSettingsFingerprint(settings) : std::string();
    const std::string cacheFile = checked ? GetDelphiUnitsDatabase().CacheFileName() : std::string();
    for (const IntfPtr<IQ4RSourceFile>& file : SourceFilesOf(project)) {
        Piece& piece = pieces.emplace_back();
        piece.source = file->GetFullName(kCollectDelphiUnits);
        if (!checked || structure->FindUnitByFileName(piece.source) || structure->IsLeftOutFile(piece.source))
            continue;
        piece.stored = checked->TakeStoredUnit(piece.source, version, fingerprint);
    }
    RunSmallPiecesInOrder(
        static_cast<int>(pieces.size()),
        [&](int i) {
            Piece& piece = pieces[static_cast<size_t>(i)];
            if (!piece.stored) return;
            std::unique_ptr<TqsPersistentObject> unit = LoadRecordObject(
                std::move(*piece.stored), PersistentClassOf<TOPascal_Unit>, cacheFile, ExtractFileNameOnly(piece.source));
            piece.stored.reset();
            piece.unit.reset(static_cast<TOPascal_Unit*>(unit.release()));
        },
        [&](int i) {
            Piece& piece = pieces[static_cast<size_t>(i)];
            std::unique_ptr<TOPascal_Unit> unit = std::move(piece.unit);
            reporter.StepPosition();
            task.IncProgressMax();
            if (structure->FindUnitByFileName(piece.source) || structure->IsLeftOutFile(piece.source)) {
                task.StepProgress();
                return;
            }
            // A stored form that did not read said so; the cache's record is
            // then looked up as when there was none.
            if (!unit) unit = GetDelphiUnitsDatabase().LoadUnit(piece.source, version, false, settings);
            if (unit) {
                structure->AddUnit(std::move(unit));
                task.StepProgress();
            } else if (std::find(failedUnitFiles_.begin(), failedUnitFiles_.end(), piece.source) !=
                       failedUnitFiles_.end()) {
                // Its parse error said so once; the later steps pass it by.
                structure->AddLeftOutFile(piece.source);
            }
        });
    structure->Link();
}

void TQ4RMainBuildTasks::BuildGlobalSymbolDatabase(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    BuildSymbolTable(args, true);
}

void TQ4RMainBuildTasks::BuildSymbolDatabase(IQ4RBuildProcess_ExecuteTaskArgs* args) { BuildSymbolTable(args, false); }

void TQ4RMainBuildTasks::BuildSymbolTable(IQ4RBuildProcess_ExecuteTaskArgs* args, bool global) {
    TVessaroProject& project = ProjectOf(args);
    const IntfPtr<TQ4RUnitStructure> structure = UnitStructureOf(args);
    TStringList sources;
    project.CollectFiles(kCollectDelphiUnits, &sources);
    IQ4XStatusReporter* reporter = args->GetStatusReporter().get();
    if (global) {
        // The last build's table goes now; the variable only refers to it.
        globalSymbolTable_.reset();
        const IntfPtr<IQ4RIncludeCalculator> everything(new TQ4RIncludeCalculator_IncludeEverything);
        globalSymbolTable_ =
            BuildRunTimeDatabase(false, {}, sources, structure.get(), reporter, {}, everything.get(), false);
        args->GetVariables()->GetVariable("GlobalSymbolTable")->SetObject(globalSymbolTable_.get());
        globalSymbolTable_->BuildMergedLists();
        FindTopicIDClashes(args);
    } else {
        const IntfPtr<IQ4ROutputEngineSettings> settings = SettingsOf(args);
        const IntfPtr<IQ4RIncludeCalculator> calculator(
            new TQ4RTrivialIncludeCalculator(static_cast<TOPascal_Visibility>(settings->GetMaxVisibility())));
        const IntfPtr<IQ4XSimpleNamedValue> variable = args->GetVariables()->GetVariable("SymbolTable");
        QS_ASSERT(variable && variable->GetObject() == nullptr, kMainTasksUnit);
        std::unique_ptr<TL1OPascalSymbolTable> table =
            BuildRunTimeDatabase(true, settings->GetRunTimeDatabaseFileName(), sources, structure.get(), reporter, {},
                                 calculator.get(), false);
        table->BuildMergedLists();
        table->SetMaxVisibilityOfClasses(static_cast<std::uint8_t>(settings->GetMaxVisibility()));
        // The variable's release frees it with the build.
        variable->SetObject(table.release());
    }
    CurrentTaskOf(args).SetPercentDone(100);
}

void TQ4RMainBuildTasks::FindTopicIDClashes(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    const IntfPtr<IQ4XSimpleNamedValue> variable = args->GetVariables()->GetVariable("TopicIDClashes");
    QS_ASSERT(variable, kMainTasksUnit);
    variable->SetObject(nullptr);
    topicIDClashes_ = IntfPtr<TqsTopicIDClashes>(new TqsTopicIDClashes);
    const IntfPtr<TQ4RUnitStructure> structure = UnitStructureOf(args);
    TVessaro_StandardSymbolLinkTranslator translator;
    std::set<const TOPascal_Unit*> seen;
    // The units in the order of their topic files.
    std::vector<const TOPascal_Unit*> units;
    for (const IntfPtr<IQ4RSourceFile>& file : SourceFilesOf(ProjectOf(args))) {
        const std::string name = file->GetFullName(kCollectDelphiUnits);
        if (structure->IsLeftOutFile(name)) continue;
        const TOPascal_Unit* unit = structure->FindUnitByFileName(name);
        if (!unit || !seen.insert(unit).second) continue;
        units.push_back(unit);
    }
    // Each unit's declarations, their ids and the ids' keys are made on the
    // work threads, declared on this one unit after unit (the names go into
    // the table); the rest, and the table's index once done, is freed
    // beside.
    struct Declared {
        std::vector<TDeclaredSymbol> symbols;
        std::vector<std::string> ids;
        std::vector<std::string> keys;
    };
    SerialWorker freer;
    auto declared = std::make_shared<std::vector<Declared>>(units.size());
    RunSmallPiecesInOrder(
        static_cast<int>(units.size()),
        [&](int i) {
            Declared& piece = (*declared)[static_cast<size_t>(i)];
            piece.symbols = DeclaredSymbolsOf(*units[static_cast<size_t>(i)]);
            piece.ids.reserve(piece.symbols.size());
            piece.keys.reserve(piece.symbols.size());
            TVessaro_StandardSymbolLinkTranslator own;
            TqsSymbolName symbol;
            for (const TDeclaredSymbol& one : piece.symbols) {
                one.FillSymbol(symbol);
                piece.ids.push_back(own.SymbolToTopicID(symbol));
                piece.keys.push_back(TopicIDKey(piece.ids.back()));
            }
        },
        [&](int i) {
            Declared& piece = (*declared)[static_cast<size_t>(i)];
            for (size_t k = 0; k < piece.symbols.size(); ++k)
                topicIDClashes_->Declare(translator, std::move(piece.symbols[k]), piece.ids[k],
                                         std::move(piece.keys[k]));
        });
    // On one work thread the freeing is done here: a thread of its own
    // would only take turns with this one.
    const bool beside = WorkThreadCount() > 1;
    if (beside)
        freer.Post([declared = std::move(declared)]() mutable { declared.reset(); });
    else
        declared.reset();
    topicIDClashes_->ForgetDeclarations(beside ? &freer : nullptr);
    topicIDClashes_->FindPlaces();
    for (const TTopicIDClash& clash : topicIDClashes_->Clashes())
        Logger().LogUserWarning(TqsTopicIDClashes::Describe(clash));
    variable->SetObject(topicIDClashes_.get());
}

void TQ4RMainBuildTasks::MergeUnitsdocsAndDocComments(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    const IntfPtr<TQ4RUnitStructure> structure = UnitStructureOf(args);
    TVessaroProject& project = ProjectOf(args);
    IQ4XStatusReporter& reporter = StatusReporterOf(args);
    reporter.SetStatusText("Merging Documentation Files...");
    reporter.SetPosition(0);
    reporter.SetMax(project.Delphi().GetSourceFileCount());
    const ClearStatusText clearText{reporter};
    // Each unit's doc is read from the cache on this thread first, in the
    // order of the files, with what the reading logs and notes kept aside;
    // the work threads merge its tags into the unit, complete the unit's
    // links and build its group tags, each unit's own objects only, and this
    // thread hands over what each unit left in the order of the files, so
    // the log is that of one loop.
    struct Piece {
        std::string source;
        std::string unitDoc;
        TOPascal_Unit* unit = nullptr;
        bool leftOut = false;
        // The unit-doc file may be there: it was read here.
        bool read = false;
        std::unique_ptr<TqsBinaryUnitDoc> doc;
        std::unique_ptr<DeferredLogger> readLog;
        std::unique_ptr<DeferredFileLog> readNotes;
        std::exception_ptr failure;
    };
    std::vector<Piece> pieces;
    const bool withFileLog = ActiveBuildFileLog() != nullptr;
    const LogLevel level = Logger().GetLevel();
    const std::string statusText = Logger().GetStatusText();
    // The pieces after a failure (a user's break) are not made.
    for (const IntfPtr<IQ4RSourceFile>& file : SourceFilesOf(project)) {
        Piece& piece = pieces.emplace_back();
        try {
            ProcessMessagesAndCheckBreak();
            piece.source = file->GetFullName(kCollectDelphiUnits);
            piece.unitDoc = file->GetFullName(kCollectUnitDocs);
            piece.unit = structure->FindUnitByFileName(piece.source);
            if (!piece.unit) {
                piece.leftOut = structure->IsLeftOutFile(piece.source);
                continue;
            }
            piece.read = UnitDocMayBeThere(piece.unitDoc);
            if (!piece.read) continue;
            piece.readLog = std::make_unique<DeferredLogger>(level, statusText);
            piece.readNotes = std::make_unique<DeferredFileLog>();
            const ThreadLoggerScope logger(*piece.readLog);
            std::optional<BuildFileLogScope> notes;
            if (withFileLog) notes.emplace(*piece.readNotes);
            Logger().LogDetail("Getting UnitDoc");
            piece.doc = GetBinaryUnitDocsProvider().GetBinaryUnitDoc(piece.unitDoc, false);
        } catch (...) {
            piece.failure = std::current_exception();
            break;
        }
    }
    RunSmallPiecesInOrder(
        static_cast<int>(pieces.size()),
        [&](int i) {
            Piece& piece = pieces[static_cast<size_t>(i)];
            if (piece.readLog) piece.readLog->ReplayInto(Logger());
            if (piece.readNotes) piece.readNotes->ReplayInto(ActiveBuildFileLog());
            if (piece.failure) std::rethrow_exception(piece.failure);
            if (piece.leftOut) return;
            if (!piece.unit) {
                Logger().LogDevWarning("Should have found the unit: " + piece.source +
                                       " in the Unit Database, but didn't!");
                return;
            }
            if (!piece.read) {
                Logger().LogDetail("Getting UnitDoc");
                NoteBuildFile(BuildFileUse::Read, piece.unitDoc);  // as the provider tells of the file it looks for
            }
            if (piece.doc) TransferUnitDocTags(piece.doc.get(), piece.unit);
            piece.doc.reset();
            {
                TLogTask completing("Completing Class And Interface See Reference");
                TL1Vessaro_SeeTagCompleter completer;
                piece.unit->VisitDocTags(completer);
                completing.Succeeded();
            }
            piece.unit->BuildGroupDocTags();
        },
        [&](int i) {
            reporter.StepPosition();
            reporter.SetStatusText(AbbreviatePath(pieces[static_cast<size_t>(i)].source, true, true));
            // The window's events while the threads merge; a break here
            // ends the step where the loop would have before the next unit.
            ProcessMessagesAndCheckBreak();
        });
    CurrentTaskOf(args).SetPercentDone(100);
}

void TQ4RMainBuildTasks::CollectInheritedDocumentation(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    TVessaroProject& project = ProjectOf(args);
    CurrentTaskOf(args).SetPercentDone(100);
    if (!project.GetProperties()->GetBooleanDef("PropagatePropertyDocumentation", false)) return;
    const IntfPtr<TQ4RUnitStructure> structure = UnitStructureOf(args);
    TQ4RDocInheritanceLogic logic(IntfPtr<IPropertyDocInheritanceHandler>(new TSimple_PropertyDocInheritanceHandler),
                                  IntfPtr<IqsEventTypeProvider>(structure.get()));
    logic.AddRef();
    for (int i = 0; i < structure->ClassCount(); ++i) {
        TOPascal_Class* cls = structure->GetClass(i);
        if (!cls->GetAncestor()) logic.Run(cls);
    }
}

void TQ4RMainBuildTasks::MarkClassesWithImagesAsComponents(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    const IntfPtr<TQ4RUnitStructure> structure = UnitStructureOf(args);
    const IntfPtr<IQ4RImageHandler_Build> images = ImageHandlerOf(args);
    ::vessaro::MarkClassesWithImagesAsComponents(
        *structure, [&images](const std::string& name) { return images->MarkComponentImageUsed(name); });
    CurrentTaskOf(args).SetPercentDone(100);
}

void TQ4RMainBuildTasks::BuildDelphiModel(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    ::vessaro::BuildDelphiModel(UnitStructureOf(args).get(), args);
}

void TQ4RMainBuildTasks::LoadDatabaseDocFiles(IQ4RBuildProcess_ExecuteTaskArgs* args) {
    TVessaroProject& project = ProjectOf(args);
    IQ4XStatusReporter& reporter = StatusReporterOf(args);
    TQ4R_DBSchemaDocs& entries = project.GetDBSchemaDocs();
    reporter.SetMax(entries.GetCount());
    schemas_->Clear();
    int attempts = 0;
    int successes = 0;
    for (int i = 0; i < entries.GetCount(); ++i) {
        reporter.SetPosition(i);
        const TQ4R_DBSchemaDoc& entry = *entries.GetItem(i);
        const std::string file = entry.GetDocFilename();
        reporter.SetStatusText(AbbreviatePath(file, true, true));
        if (file.empty() || !FileExists(file)) continue;
        ++attempts;
        try {
            schemas_->AddDocFile(entry);
            ++successes;
        } catch (const EQSBreak&) {
            throw;
        } catch (const Exception& e) {
            Logger().LogUserWarning("Unable to load databasedoc file: " + file + "\r\n" + e.Message());
        }
    }
    CurrentTaskOf(args).SetPercentDone(attempts == 0 ? 100 : successes * 100 / attempts);
}

}  // namespace vessaro
