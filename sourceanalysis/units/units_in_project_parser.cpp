#include "sourceanalysis/units/units_in_project_parser.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <system_error>
#include <unordered_set>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/base/string_list.h"
#include "foundation/base/work_threads.h"
#include "foundation/files/build_file_log.h"
#include "foundation/files/directory_listing_cache.h"
#include "foundation/files/file_names.h"
#include "foundation/files/memory_mapped_file.h"
#include "foundation/host/break_check.h"
#include "foundation/logging/log_task.h"
#include "foundation/logging/logger.h"
#include "foundation/logging/warning_count.h"
#include "foundation/messages/message_places.h"
#include "foundation/messages/line_and_col_calculator.h"
#include "foundation/persistence/filer.h"
#include "framework/messages/message_viewer_lookup.h"
#include "sourceanalysis/cache/cache_dates.h"
#include "sourceanalysis/cache/checked_unit_records.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/model/unit_stored_form_limits.h"
#include "sourceanalysis/parsing/delphi_parser.h"
#include "sourceanalysis/parsing/doc_comment_processor.h"
#include "sourceanalysis/parsing/unit_parse_inputs.h"
#include "sourceanalysis/units/declaration_places.h"
#include "sourceanalysis/units/delphi_units_database.h"
#include "sourceanalysis/units/unit_stored_forms.h"
#include "sourceanalysis/units/units_in_project_settings.h"
#include "sourceanalysis/units/units_info.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "L1Vessaro_UnitsInProjectParser";

TDateTime Now() { return UnixTimeToDateTime(std::time(nullptr)); }

// The reader's text on one line: each run of line breaks becomes ": ".
std::string OnOneLine(const std::string& text) {
    std::string result;
    bool inBreak = false;
    for (char c : text) {
        const bool lineBreak = c == '\r' || c == '\n';
        if (lineBreak && !inBreak) result += ": ";
        if (!lineBreak) result += c;
        inBreak = lineBreak;
    }
    return result;
}

// The warnings and errors among the messages from index first on.
int ProblemsFrom(IqsProcessingMessages* messages, int first) {
    int problems = 0;
    for (int i = first; messages && i < messages->Count(); ++i)
        if (messages->GetMessage(i)->GetKind() >= kMessageWarning) ++problems;
    return problems;
}

// A source that cannot be read is an error of that source in the build's
// messages; the parse goes on with the next unit.
void AddUnparsableSource(IqsProcessingMessages* messages, const std::string& fileName, const Exception& error) {
    if (!messages) return;
    IntfPtr<IqsProcessingMessage> message = TqsProcessingMessage::CreateError(OnOneLine(error.what()), 0, 0);
    message->SetSourceInfo(IntfPtr<IqsSourceInfo>(new TqsSourceInfo(fileName, true, {}, false)));
    messages->Add(message);
}

}  // namespace

TQ4R_UnitsInProjectParser::TQ4R_UnitsInProjectParser(IVessaroProject* project, IQ4RDelphiUnitsDatabase* cache,
                                                     std::shared_ptr<DirectoryListingCache> listings,
                                                     std::shared_ptr<CheckedUnitRecords> checked)
    : project_(project),
      cache_(cache),
      listings_(std::move(listings)),
      checked_(std::move(checked)),
      registry_(new TL0UnitsInfo),
      unitFiles_(std::make_unique<TStringList>()) {
    if (!project) RaiseNilParameterError("TQ4R_UnitsInProjectParser.Create", "i_project");
}

TQ4R_UnitsInProjectParser::~TQ4R_UnitsInProjectParser() { registry_->ReleaseLists(); }

IntfPtr<TL0UnitsInfo> TQ4R_UnitsInProjectParser::Registry() const { return registry_; }

void TQ4R_UnitsInProjectParser::SetUp(IntfPtr<IqsProcessingMessages> messages) {
    // The source directories are read once for the whole parse (or build).
    ProjectParserSettings settings = MakeProjectParserSettings(
        *project_, std::move(messages), registry_, listings_ ? listings_ : std::make_shared<DirectoryListingCache>(),
        checked_);
    fullSettings_ = settings.Full;
    usesClauseSettings_ = settings.UsesClauses;
}

UnitsInProjectCounts TQ4R_UnitsInProjectParser::ParseAllUnits(IntfPtr<IqsProcessingMessages> messages,
                                                                 IntfPtr<IQ4XStatusReporter> statusReporter) {
    if (!messages) RaiseNilParameterError("TQ4R_UnitsInProjectParser.ParseAllUnits", "i_messages");
    if (!statusReporter) RaiseNilParameterError("TQ4R_UnitsInProjectParser.ParseAllUnits", "i_statusReporter");
    QS_ASSERT(cache_ != nullptr, kUnit);
    statusReporter_ = std::move(statusReporter);
    counts_ = {};
    declaredUnits_.clear();
    SetUp(std::move(messages));
    project_->CollectFiles(kCollectDelphiUnits, unitFiles_.get());
    registry_->RegisterProjectFiles(*unitFiles_);

    TLogTask task("Parsing Delphi units");
    statusReporter_->SetStatusText("Parsing all units...");
    statusReporter_->SetMax(unitFiles_->Count());
    // The parsed units reach the cache file together; what was stored
    // before a failure or a break is kept. With work threads they are
    // written on a thread of their own while the parse goes on.
    if (WorkThreadCount() > 1)
        cache_->BeginStoringBeside();
    else
        cache_->BeginStoring();
    const UnitsCacheReading reading(*cache_);
    // The threads parsing ahead end on every way out.
    struct EndParsingAhead {
        std::unique_ptr<UnitsParsedAhead>& ahead;
        std::unique_ptr<UnitsLoadedAhead>& loaded;
        ~EndParsingAhead() {
            ahead.reset();
            loaded.reset();
        }
    } endParsingAhead{parsedAhead_, loadedAhead_};
    try {
        StartParsingAhead();
        for (int i = 0; i < unitFiles_->Count(); ++i) {
            ProcessMessagesAndCheckBreak();
            ParseProjectUnit(unitFiles_->Strings(i));
        }
    } catch (...) {
        statusReporter_->SetStatusText("");
        try {
            cache_->EndStoring();
        } catch (const std::exception& e) {
            Logger().LogUserWarning(e.what());
        }
        throw;
    }
    statusReporter_->SetStatusText("");
    cache_->EndStoring();
    registry_->ReportMissingAncestors();
    task.Succeeded();
    return counts_;
}

void TQ4R_UnitsInProjectParser::StartParsingAhead() {
    const int threads = WorkThreadCount();
    if (threads <= 1) return;
    const int version = project_->GetDelphiVersion();
    std::vector<std::string> files;
    // When the last build's record names the few units' files that changed
    // (no include or unit-doc file), those are what there is to parse: the
    // others' records are not looked up here, a unit parsed again for
    // another reason is parsed on this thread.
    bool named = false;
    if (const std::optional<std::vector<std::string>> changed = UnitInputsChangedSinceLastRecord()) {
        std::unordered_set<std::string> left(changed->begin(), changed->end());
        for (int i = 0; i < unitFiles_->Count(); ++i)
            if (left.erase(std::filesystem::path(NativePath(unitFiles_->Strings(i))).lexically_normal().string()) > 0)
                files.push_back(unitFiles_->Strings(i));
        named = left.empty();
        if (!named) files.clear();
    }
    std::vector<std::string> toLoad;
    const std::unordered_set<std::string> parsed(files.begin(), files.end());
    for (int i = 0; i < unitFiles_->Count(); ++i)
        if (!parsed.contains(unitFiles_->Strings(i))) toLoad.push_back(unitFiles_->Strings(i));
    if (!named && toLoad.size() < 2) {
        for (const std::string& file : toLoad)
            if (!cache_->HasCleanRecord(file, version, *fullSettings_)) files.push_back(file);
        toLoad.clear();
    }
    if (files.size() < 2 && toLoad.size() < 2) return;
    // What the threads' settings are made of, taken now: the parse's own
    // settings change their messages for a while as it reads uses clauses.
    IqsDelphiParserSettings& full = *fullSettings_;
    auto defines = std::make_shared<TStringList>();
    if (const TStringList* given = full.GetDefines()) defines->Assign(*given);
    const bool doubleByteAware = full.GetDoubleByteAware();
    const bool parseImplementation = full.GetParseImplementation();
    const bool showMessages = full.GetShowMessages();
    const bool docComments = full.GetDocCommentProcessor() != nullptr;
    const IntfPtr<IqsFilenameResolver> resolver = full.GetFilenameResolver();
    const IntfPtr<IqsPropertySearcher> searcher = full.GetPropertySearcher();
    const IntfPtr<IqsEventTypeOracle> oracle = full.GetEventTypeOracle();
    const IntfPtr<IqsDeclaredOracle> declared = full.GetDeclaredOracle();
    // The main thread parses too: it takes over the units no thread has
    // started when it comes to them.
    auto newSettings = [=] {
        IntfPtr<IqsDelphiParserSettings> settings(new TqsDelphiParserSettings);
        settings->SetProcessingMessages(IntfPtr<IqsProcessingMessages>(new TqsProcessingMessages));
        settings->SetDoubleByteAware(doubleByteAware);
        settings->SetShowMessages(showMessages);
        settings->SetInterfaceUsesOnly(false);
        settings->SetParseImplementation(parseImplementation);
        settings->SetDefines(defines.get());
        settings->SetFilenameResolver(resolver);
        settings->SetPropertySearcher(searcher);
        settings->SetEventTypeOracle(oracle);
        settings->SetDeclaredOracle(declared);
        if (docComments)
            settings->SetDocCommentProcessor(IntfPtr<IqsDocCommentProcessor>(new TQ4R_DocCommentProcessor));
        return settings;
    };
    if (toLoad.size() >= 2) {
        // The threads share the machine with those parsing ahead.
        const bool parsing = named && files.size() >= 2;
        StartLoadingAhead(toLoad, parsing ? std::max(1, (threads - 1) / 2) : threads - 1, newSettings);
        // Without the record's word, the units the cache will not give are
        // what the threads' checks of all records found.
        if (!named)
            for (const std::string& file : toLoad)
                if (loadedAhead_ ? !loadedAhead_->GivesCleanUnit(file)
                                 : !cache_->HasCleanRecord(file, version, *fullSettings_))
                    files.push_back(file);
    }
    if (files.size() < 2) return;
    try {
        parsedAhead_ = std::make_unique<UnitsParsedAhead>(std::move(files), threads - 1, std::move(newSettings));
    } catch (const std::system_error&) {
        // No thread to be had: this thread parses every unit itself.
    }
}

void TQ4R_UnitsInProjectParser::StartLoadingAhead(const std::vector<std::string>& files, int threads,
                                                 const std::function<IntfPtr<IqsDelphiParserSettings>()>& newSettings) {
    // Each thread checks records with settings of its own, which must
    // check them as the parse's own do.
    const std::string fingerprint = ParseSettingsFingerprint(*fullSettings_);
    std::vector<IntfPtr<IqsDelphiParserSettings>> threadSettings;
    for (int t = 0; t < threads && static_cast<size_t>(t) < files.size(); ++t) {
        IntfPtr<IqsDelphiParserSettings> settings = newSettings();
        settings->SetCheckedUnitRecords(fullSettings_->GetCheckedUnitRecords());
        if (ParseSettingsFingerprint(*settings) != fingerprint) return;
        threadSettings.push_back(std::move(settings));
    }
    try {
        loadedAhead_ = std::make_unique<UnitsLoadedAhead>(files, std::move(threadSettings));
    } catch (const std::system_error&) {
        // No thread to be had: this thread loads every unit itself.
        return;
    }
    // The records are read here, one after the other, while the threads
    // check those read.
    const int version = project_->GetDelphiVersion();
    for (const std::string& file : files)
        if (std::optional<StoredCleanRecord> record = cache_->ReadCleanRecord(file, version))
            loadedAhead_->Add(std::move(*record));
    loadedAhead_->NoMoreRecords();
}

void TQ4R_UnitsInProjectParser::ParseProjectUnit(const std::string& fileName) {
    TL0UnitInfo& info = *registry_->MustFindByFullName(fileName);
    switch (info.State) {
        case kUnitNotParsed:
            ParseProjectUnitNow(info);
            break;
        case kUnitBeingParsed:
            Logger().LogUserWarning("Unit: " + fileName + " seems to recursively use itself");
            break;
        default:
            break;
    }
}

void TQ4R_UnitsInProjectParser::ParseProjectUnitNow(TL0UnitInfo& info) {
    QS_ASSERT(fullSettings_->GetDocCommentProcessor() != nullptr, kUnit);
    info.State = kUnitBeingParsed;
    const int version = project_->GetDelphiVersion();
    auto finish = [&] {
        info.ParseTime = Now();
        statusReporter_->StepPosition();
        info.State = kUnitDone;
    };
    try {
        // A unit whose source, include files, tested symbols and settings
        // have not changed since it was stored, and whose parse reported no
        // problem, is taken as it is once its stored uses clause has led to
        // its dependencies, if they still answer what its parse asked of
        // them (an ancestor's property still an event, say). A unit whose
        // parse reported problems is read again, so that this build reports
        // them as the first did.
        // A file the records read ahead had none of is not looked up again
        // (a cold build's units: the look would wait for the stores beside).
        UnitParseInputs cachedInputs;
        // Those of a record checked on a work thread are let go of there.
        struct LetGoOfInputs {
            UnitsLoadedAhead* ahead;
            UnitParseInputs& inputs;
            ~LetGoOfInputs() {
                if (ahead) ahead->LetGo(std::move(inputs));
            }
        } letGo{loadedAhead_.get(), cachedInputs};
        bool noRecord = false;
        std::optional<CheckedCleanRecord> loaded =
            loadedAhead_ ? loadedAhead_->Take(info.FileName, *fullSettings_, &noRecord) : std::nullopt;
        std::unique_ptr<TOPascal_Unit> cached;
        if (loaded)
            cached = cache_->TakeCleanRecord(std::move(*loaded), *fullSettings_, &cachedInputs);
        else if (!noRecord)
            cached = cache_->LoadCleanUnit(info.FileName, version, *fullSettings_, &cachedInputs);
        bool usesListed = true;
        if (cached) {
            ParseDependencies(info, cached->InterfaceUses());
            if (info.State == kUnitDone) return finish();
            if (AnswersAcrossUnitsStillHold(cachedInputs, *fullSettings_)) {
                if (KeepsDeclaredUnit(info, *cached)) {
                    AddOutline(info, std::move(cached));
                    ++counts_.FromCache;
                }
                return finish();
            }
            // The record no longer stands for the unit: the loads after the
            // parse check whatever record it leaves.
            if (const std::shared_ptr<CheckedUnitRecords> checked = fullSettings_->GetCheckedUnitRecords())
                checked->Forget(info.FileName, version);
        } else if (const std::optional<std::vector<std::string>> uses =
                       parsedAhead_ ? parsedAhead_->UsesOfDoneParse(info.FileName) : std::nullopt) {
            // A parse made ahead names the unit's uses: no first look at its
            // source for them (the first look reads the same clause).
            TStringList names;
            for (const std::string& name : *uses) names.Add(name);
            ParseDependencies(info, &names);
            if (info.State == kUnitDone) return finish();
        } else {
            usesListed = ParseDependencies(info, nullptr);
            if (info.State == kUnitDone) return finish();
        }
        ParseAndStore(info, usesListed);
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void TQ4R_UnitsInProjectParser::ParseAndStore(TL0UnitInfo& info, bool usesListed) {
    // A parse made ahead stands for this one when the units parsed since
    // still answer what it asked of them.
    std::optional<UnitsParsedAhead::Parse> ahead = parsedAhead_ ? parsedAhead_->Take(info.FileName) : std::nullopt;
    if (ahead && !AnswersAcrossUnitsStillHold(ahead->inputs, *fullSettings_)) ahead.reset();
    const std::optional<SourceStamp> stampBeforeParsing = ahead ? ahead->stampBefore : SourceFileStamp(info.FileName);
    UnitParseInputs inputs;
    std::unique_ptr<TOPascal_Unit> unit;
    std::optional<UnitStoredForms> forms;
    if (ahead) {
        unit = TakeParsedAhead(info, *ahead);
        inputs = std::move(ahead->inputs);
        forms = std::move(ahead->forms);
    } else {
        const IntfPtr<IqsProcessingMessages> messages = fullSettings_->GetProcessingMessages();
        const int messagesBefore = messages ? messages->Count() : 0;
        const WarningCount warnings;
        unit = ParseFile(info, &inputs);
        inputs.reported = warnings.Count() + ProblemsFrom(messages.get(), messagesBefore);
    }
    if (!usesListed) ++inputs.reported;
    inputs.source = stampBeforeParsing;
    if (!unit) {
        ++counts_.Failed;
        counts_.FailedFiles.push_back(info.FileName);
        return;
    }
    // A source or include file changed while it was read is not stored as
    // read, so the next run parses it again.
    if (stampBeforeParsing && SourceFileStamp(info.FileName) == stampBeforeParsing &&
        ParseInputsStillHold(inputs, *fullSettings_)) {
        if (!forms) forms = StoredFormsOf(*unit);
        const std::shared_ptr<CheckedUnitRecords> checked = fullSettings_->GetCheckedUnitRecords();
        std::string kept = checked ? forms->withoutBodies : std::string();
        const int version = project_->GetDelphiVersion();
        cache_->StoreUnitForms(info.FileName, version, std::move(*forms), inputs);
        // Stored as it was read just now: the loads after the parse take it
        // without checking the files again, and the unit structure reads
        // the stored form kept here rather than the record.
        if (checked) {
            checked->Note(info.FileName, version, EncodeParseInputs(inputs), ParseSettingsFingerprint(*fullSettings_),
                          inputs.reported);
            checked->KeepStoredUnit(info.FileName, version, std::move(kept));
        }
    }
    if (KeepsDeclaredUnit(info, *unit)) {
        AddOutline(info, std::move(unit));
        ++counts_.Parsed;
    }
}

bool TQ4R_UnitsInProjectParser::ParseDependencies(TL0UnitInfo& info, const TStringList* usedNames) {
    QS_ASSERT(info.State != kUnitDone, kUnit);
    TStringList names;
    if (usedNames) {
        for (int i = 0; i < usedNames->Count(); ++i) names.Add(usedNames->Strings(i));
    } else {
        if (info.FileName.empty()) return true;
        // The file is parsed in full afterwards and reports its errors then;
        // this first look keeps its messages to itself, so that none is
        // listed twice.
        const IntfPtr<IqsDelphiParserSettings>& settings = info.InProject ? fullSettings_ : usesClauseSettings_;
        const IntfPtr<IqsProcessingMessages> buildMessages = settings->GetProcessingMessages();
        const IntfPtr<IqsProcessingMessages> firstLook(new TqsProcessingMessages);
        settings->SetProcessingMessages(firstLook);
        IntfPtr<TqsDelphiParser> parser(new TqsDelphiParser);
        bool listed = false;
        // An error of the first look is reported when the file itself is
        // parsed, and is the one word about it.
        bool reportedLater = false;
        try {
            listed = parser->GetInterfaceUsesList(info.FileName, settings, names);
        } catch (const EMMFError&) {
            reportedLater = true;
        } catch (...) {
            settings->SetProcessingMessages(buildMessages);
            throw;
        }
        settings->SetProcessingMessages(buildMessages);
        if (!listed) {
            if (!reportedLater && firstLook->ErrorCount() == 0)
                Logger().LogUserWarning("Problem getting interface uses list of unit: " + info.UnitName);
            return false;
        }
    }
    for (int i = 0; i < names.Count(); ++i) MakeUsedUnitParsed(names[i]);
    return true;
}

TDateTime TQ4R_UnitsInProjectParser::MakeUsedUnitParsed(const std::string& unitName) {
    TL0UnitInfo* info = registry_->FindByUnitName(unitName);
    if (!info) {
        ResolveAndParseDependency(unitName);
        info = registry_->FindByUnitName(unitName);
        QS_ASSERT(info != nullptr && info->State == kUnitDone, kUnit);
        return info->ParseTime;
    }
    if (info->InProject) {
        ParseProjectUnit(info->FileName);
        return info->ParseTime;
    }
    if (info->State == kUnitBeingParsed) {
        Logger().LogUserWarning("Unit: " + unitName + " seems to recursively include itself.");
        return 0;
    }
    return info->ParseTime;
}

void TQ4R_UnitsInProjectParser::ResolveAndParseDependency(const std::string& unitName) {
    const std::string fileName = usesClauseSettings_->GetFilenameResolver()->ResolveUnitFileName(unitName, {});
    if (fileName.empty()) {
        Logger().LogDevWarning("Unit not found: " + unitName);
        TL0UnitInfo* missing = registry_->AddUnitInfo(unitName, unitName);
        missing->State = kUnitDone;
        missing->ParseTime = 0;
        return;
    }
    TL0UnitInfo& info = *registry_->AddUnitInfo(fileName, unitName);
    info.State = kUnitBeingParsed;
    auto finish = [&] {
        info.State = kUnitDone;
        info.ParseTime = Now();
    };
    try {
        ParseDependencies(info, nullptr);
        if (info.State != kUnitDone) {
            if (std::unique_ptr<TOPascal_Unit> unit = ParseFile(info))
                AddOutline(info, std::move(unit));
            else
                Logger().LogUserWarning("Problem parsing file: " + fileName);
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void TQ4R_UnitsInProjectParser::ShowFileRead(const std::string& fileName) {
    statusReporter_->SetStatusText(statusReporter_->WantsShortTexts() ? AbbreviatePath(fileName, true, true)
                                                                      : fileName);
}

std::unique_ptr<TOPascal_Unit> TQ4R_UnitsInProjectParser::TakeParsedAhead(const TL0UnitInfo& info,
                                                                         UnitsParsedAhead::Parse& ahead) {
    // The log reads as if the unit were parsed here and now.
    TLogTask task("Parsing unit: " + info.FileName);
    ShowFileRead(info.FileName);
    if (ahead.log) ahead.log->ReplayInto(Logger());
    statusReporter_->SetStatusText("");
    task.Succeeded();
    return std::move(ahead.unit);
}

std::unique_ptr<TOPascal_Unit> TQ4R_UnitsInProjectParser::ParseFile(const TL0UnitInfo& info,
                                                                   UnitParseInputs* inputs) {
    QS_ASSERT(statusReporter_ != nullptr, kUnit);
    TLogTask task("Parsing unit: " + info.FileName);
    ShowFileRead(info.FileName);
    std::unique_ptr<TOPascal_Unit> unit;
    try {
        const IntfPtr<IqsDelphiParserSettings>& settings = info.InProject ? fullSettings_ : usesClauseSettings_;
        IntfPtr<TqsDelphiParser> parser(new TqsDelphiParser);
        try {
            unit = parser->ParseUnit(info.FileName, settings);
            if (inputs) *inputs = parser->InputsRead();
            // A unit the stored forms cannot hold whole fails, rather than
            // being documented in part.
            if (const std::string beyond = unit ? UnitListBeyondStoredForm(*unit) : std::string(); !beyond.empty())
                throw Exception("The unit " + unit->Name + " declares " + beyond + "; a unit can hold at most " +
                                std::to_string(kMaxMediumListCount) + " of each kind, so it is not documented.");
        } catch (const EAbort&) {
            throw;
        } catch (const Exception& error) {
            // An unreadable file, or a source the parser gives up on: that
            // unit fails and the project goes on.
            unit.reset();
            AddUnparsableSource(settings->GetProcessingMessages().get(), info.FileName, error);
        }
    } catch (...) {
        statusReporter_->SetStatusText("");
        throw;
    }
    statusReporter_->SetStatusText("");
    task.Succeeded();
    return unit;
}

void TQ4R_UnitsInProjectParser::AddOutline(TL0UnitInfo& info, std::unique_ptr<TOPascal_Unit> unit) {
    info.LibraryUnit = std::make_unique<TqsExternalLibraryUnit>(std::move(unit));
    registry_->AddParsedUnit(info);
}

bool TQ4R_UnitsInProjectParser::KeepsDeclaredUnit(TL0UnitInfo& info, const TOPascal_Unit& unit) {
    const std::string key = UpperCase(unit.Name);
    if (!SameText(ExtractFileNameOnly(info.FileName), unit.Name)) {
        TL0UnitInfo* named = registry_->FindByUnitName(unit.Name);
        if (named && named != &info && named->InProject && named->State == kUnitNotParsed)
            ParseProjectUnit(named->FileName);
    }
    const auto kept = declaredUnits_.find(key);
    if (kept == declaredUnits_.end()) {
        declaredUnits_.emplace(key, info.FileName);
        return true;
    }
    const std::string warning = "Unit " + unit.Name + " is declared by two files: " +
                                UnitDeclarationPlace(kept->second) + " and " + UnitDeclarationPlace(info.FileName) +
                                "; " + info.FileName + " is left out.";
    Logger().LogUserWarning(warning);
    counts_.LeftOut.push_back({info.FileName, warning});
    return false;
}

std::unique_ptr<TOPascal_Unit> TQ4R_UnitsInProjectParser::ParseOneUnit(const std::string& fileName,
                                                                      IntfPtr<IQ4XStatusReporter> statusReporter) {
    if (!statusReporter) RaiseNilParameterError("TQ4R_UnitsInProjectParser.ParseOneUnit", "i_statusReporter");
    statusReporter_ = std::move(statusReporter);
    IntfPtr<IqsProcessingMessages> messages(new TqsProcessingMessages);
    SetUp(messages);
    fullSettings_->SetDocCommentProcessor(nullptr);
    fullSettings_->SetParseImplementation(false);
    unitFiles_->Clear();
    unitFiles_->Add(fileName);
    registry_->RegisterProjectFiles(*unitFiles_);

    TL0UnitInfo& info = *registry_->MustFindByFullName(fileName);
    info.State = kUnitBeingParsed;
    ParseDependencies(info, nullptr);
    if (info.State == kUnitDone)
        Logger().LogUserWarning("Seems to be a recursive interface uses clause found from : " + fileName);
    std::unique_ptr<TOPascal_Unit> unit = ParseFile(info);
    registry_->ReportMissingAncestors();
    if (messages->ErrorCount() > 0) {
        FillLinesAndColumnsFromFiles(*messages);
        GetMessageViewer()->ShowMessages(messages);
    }
    return unit;
}

UnitsInProjectCounts ParseUnitsInProject(IVessaroProject* project, IntfPtr<IqsProcessingMessages> messages,
                                            IntfPtr<IQ4XStatusReporter> statusReporter,
                                            IntfPtr<IqsEventTypeProvider>& eventTypeProvider,
                                            std::shared_ptr<DirectoryListingCache> listings,
                                            std::shared_ptr<CheckedUnitRecords> checked) {
    eventTypeProvider = nullptr;
    if (!project) RaiseNilParameterError("ParseUnitsInProject", "i_project");
    IntfPtr<TQ4R_UnitsInProjectParser> parser(
        new TQ4R_UnitsInProjectParser(project, &GetDelphiUnitsDatabase(), std::move(listings), std::move(checked)));
    eventTypeProvider = IntfPtr<IqsEventTypeProvider>(parser->Registry().get());
    return parser->ParseAllUnits(std::move(messages), std::move(statusReporter));
}

std::unique_ptr<TOPascal_Unit> ParseOneUnitOfProject(IVessaroProject* project, const std::string& fileName,
                                                     IntfPtr<IQ4XStatusReporter> statusReporter) {
    IntfPtr<TQ4R_UnitsInProjectParser> parser(new TQ4R_UnitsInProjectParser(project, nullptr));
    return parser->ParseOneUnit(fileName, std::move(statusReporter));
}

}  // namespace vessaro
