// The Object Pascal parser's driver: the unit heading, the uses clauses and
// the order of the sections.

#include "sourceanalysis/parsing/delphi_parser.h"

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/files/file_names.h"
#include "foundation/host/dialogs.h"
#include "foundation/logging/log_task.h"
#include "foundation/logging/logger.h"
#include "foundation/logging/trace.h"
#include "sourceanalysis/model/opascal_declarations.h"
#include "sourceanalysis/model/opascal_implementation.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/model/overload_info_provider.h"
#include "sourceanalysis/parsing/keyword_tables.h"

namespace vessaro {

namespace {

constexpr const char* kParsingErrorPrefix = "Parsing error: ";

// The caller has built the text by the time activity is tested, so lines that are costly to build
// are guarded by the caller itself.
void TraceLine(const std::string& text) {
    IL1InternalTracepane& trace = TracepaneClient();
    if (trace.IsActive()) trace.WriteLine(text);
}

}  // namespace

TqsDelphiParser::TqsDelphiParser() : TqsDelphiParser(IntfPtr<TqsPreprocessingDelphiLexer>(new TqsPreprocessingDelphiLexer)) {}

TqsDelphiParser::TqsDelphiParser(IntfPtr<TqsPreprocessingDelphiLexer> lexer)
    : lexer_(std::move(lexer)), pendingTags_(std::make_unique<TJavaDocTags>()) {}

TqsDelphiParser::~TqsDelphiParser() = default;

IntfPtr<Iqs_CharacterSource> TqsDelphiParser::GetCharacterSource() { return lexer_->Inner()->GetCharacterSource(); }

// Valid only after ParseUnit has been called, which sets the settings. It describes the latest
// parse: the lexer's include lookups outlive Detach, and the questions to other units are cleared
// only when the next parse begins.
UnitParseInputs TqsDelphiParser::InputsRead() {
    QS_ASSERT(settings_ != nullptr, "L1DelphiParser");
    UnitParseInputs inputs;
    inputs.settings = ParseSettingsText(*settings_);
    inputs.symbols = lexer_->TestedSymbols();
    inputs.includes = lexer_->Inner()->IncludesLookedFor();
    inputs.asked = askedAcrossUnits_;
    return inputs;
}

void TqsDelphiParser::NoteAskedAcrossUnits(AskedAcrossUnits asked) {
    // The line break keeps the two names apart: "AB" with "C" and "A" with "BC" would otherwise
    // give the same key. The kind comes first, so the same names asked about in another way are a
    // question of their own.
    std::string key = std::string(1, static_cast<char>(asked.kind)) + asked.typeName + '\n' + asked.propertyName;
    // Only the first answer to a question is kept, and the list stays in the order of asking.
    if (askedKeys_.insert(std::move(key)).second) askedAcrossUnits_.push_back(std::move(asked));
}

void TqsDelphiParser::Detach() {
    DetachSink();
    lexer_->Detach();
}

// A message that already names its source keeps it. Others get the source being scanned, which is
// the include file while inside one. Without any source the message is still passed on, after a
// warning in the log.
void TqsDelphiParser::AddMessage(IntfPtr<IqsProcessingMessage> message) {
    if (!message->GetSourceInfo()) {
        IntfPtr<Iqs_CharacterSource> source = lexer_->Inner()->GetCharacterSource();
        if (source) {
            message->SetSourceInfo(MakeSourceInfo(source.get(), "::memoryBased"));
        } else {
            Logger().LogDevWarning("No Current Character Source in: TqsDelphiParser.BroadcastMessage");
        }
    }
    TqsMessageSource::AddMessage(std::move(message));
}

// Gives no unit when the file has a parsing error or is not a unit at all; other exceptions go
// through to the caller after the half-built unit is dropped. The settings are kept after the
// return, because InputsRead needs them.
std::unique_ptr<TOPascal_Unit> TqsDelphiParser::ParseUnit(const std::string& fileName,
                                                          IntfPtr<IqsDelphiParserSettings> settings) {
    if (!settings) RaiseNilParameterError("TqsDelphiParser.ParseUnit", "i_settings");
    settings_ = std::move(settings);
    // Cleared together: a key left behind would keep the same question from being recorded for
    // this unit.
    askedAcrossUnits_.clear();
    askedKeys_.clear();
    TLogTask task("Parsing unit: " + fileName);
    std::unique_ptr<TOPascal_Unit> result;
    try {
        RunUnitGrammar(fileName);
        result = std::move(unit_);
        IntfPtr<IqsProcessingMessages> messages = settings_->GetProcessingMessages();
        if (settings_->GetShowMessages() && messages && messages->ErrorCount() > 0)
            ShowNotImplemented("ShowMessages in TqsDelphiParser.ParseUnit");
    } catch (const EQSParsingError& error) {
        // The error in the settings' messages is the one word about the
        // failed unit; without a list of messages the log says it, the place
        // first.
        if (!settings_->GetProcessingMessages()) {
            std::string text = error.what();
            // With the place "P", the text "Parsing error: X" is logged as "P: X".
            if (text.starts_with(kParsingErrorPrefix)) text.erase(0, std::string_view(kParsingErrorPrefix).size());
            Logger().LogUserWarning(errorPlace_.empty() ? text : errorPlace_ + ": " + text);
        }
        pendingTags_ = std::make_unique<TJavaDocTags>();
        // By now FinishUnit has run and cleared the plain pointers into this unit, so dropping it
        // leaves none of them dangling.
        unit_.reset();
        result.reset();
    } catch (...) {
        pendingTags_ = std::make_unique<TJavaDocTags>();
        unit_.reset();
        throw;
    }
    // The task is marked as succeeded only when there is a unit, so a skipped program or library
    // does not count.
    if (result) task.Succeeded();
    return result;
}

// Runs an ordinary parse with the caller's settings switched to stop after the interface uses
// clause. Names are appended to the list, which is not cleared, and come in the order
// ReadUsesClause sorted them, not that of the source. On false the list is unchanged.
bool TqsDelphiParser::GetInterfaceUsesList(const std::string& fileName, IntfPtr<IqsDelphiParserSettings> settings,
                                           TStringList& names) {
    if (!settings) RaiseNilParameterError("TqsDelphiParser.GetInterfaceUsesList", "i_settings");
    IntfPtr<IqsDocCommentProcessor> savedProcessor = settings->GetDocCommentProcessor();
    const bool savedUsesOnly = settings->GetInterfaceUsesOnly();
    const bool savedImplementation = settings->GetParseImplementation();
    // Puts the three settings back on every way out, also when ParseUnit throws. It holds a bare
    // pointer, so the settings parameter must keep its reference until the end; that is why it is
    // copied into ParseUnit and not moved.
    struct Restore {
        IqsDelphiParserSettings* s;
        IntfPtr<IqsDocCommentProcessor> processor;
        bool usesOnly;
        bool implementation;
        ~Restore() {
            s->SetDocCommentProcessor(processor);
            s->SetInterfaceUsesOnly(usesOnly);
            s->SetParseImplementation(implementation);
        }
    } restore{settings.get(), savedProcessor, savedUsesOnly, savedImplementation};
    // RunUnitGrammar puts an empty processor in place of the null one, so no comments are
    // processed.
    settings->SetDocCommentProcessor(nullptr);
    settings->SetInterfaceUsesOnly(true);
    settings->SetParseImplementation(false);
    std::unique_ptr<TOPascal_Unit> unit = ParseUnit(fileName, settings);
    if (!unit) return false;
    if (const TStringList* uses = unit->InterfaceUses())
        for (int i = 0; i < uses->Count(); ++i) names.Add(uses->Strings(i));
    return true;
}

// Resets the state of the last unit, sets up the lexer, then reads the heading, the interface and,
// if wanted, the implementation. The result is left in unit_, which is null when the file does not
// begin with "unit". After an exception unit_ still holds the partial unit, and ParseUnit drops
// it.
void TqsDelphiParser::RunUnitGrammar(const std::string& fileName) {
    IL1InternalTracepane& trace = TracepaneClient();
    if (trace.IsActive()) trace.EnterSection("Parsing unit");
    fileName_ = fileName;
    errorPlace_.clear();
    isSystemUnit_ = SameText(ExtractFileNameOnly(fileName), "system");
    // The old token belongs to the lexer and the old type to the former unit, so neither may be
    // looked at again.
    token_ = nullptr;
    currentType_ = nullptr;
    inEventsSection_ = false;
    commentSource_.reset();
    pendingTags_ = std::make_unique<TJavaDocTags>();

    // The lexer is set up before the first Advance, since a condition or an include may stand
    // ahead of the first word.
    lexer_->SetDoubleByteAware(settings_->GetDoubleByteAware());
    lexer_->SetFilenameResolver(settings_->GetFilenameResolver());
    lexer_->SetDefines(settings_->GetDefines());
    // The lexer asks back while tokens are being read, so the answer to Declared(X) depends on how
    // far the parser has come.
    lexer_->SetDeclaredCallback([this](const std::string& name) { return DeclaredSoFar(name); });
    SetNextProcessingMessages(settings_->GetProcessingMessages());
    lexer_->SetNextProcessingMessages(settings_->GetProcessingMessages());

    unit_ = std::make_unique<TOPascal_Unit>();
    // A provisional name, needed by BeginUnit before any text is read; the name in the heading
    // replaces it.
    unit_->Name = ExtractFileNameOnly(fileName);
    unit_->FileName = fileName;
    processor_ = settings_->GetDocCommentProcessor();
    // With the empty processor as a stand-by, processor_ can be called without a null test until
    // FinishUnit releases it.
    if (!processor_) processor_ = IntfPtr<IqsDocCommentProcessor>(new Tqs_EmptyDocCommentProcessor);
    // Holds a plain pointer to the unit and is created outside the try block, so that both ways
    // out can disconnect it.
    IntfPtr<TqsMethodIsOverloadedInfoprovider> overloadInfo(new TqsMethodIsOverloadedInfoprovider(unit_.get()));

    bool isUnit = false;
    try {
        lexer_->SetSourceFile(fileName);
        processor_->SetProcessingMessages(settings_->GetProcessingMessages());
        processor_->SetOverloadInfoProvider(overloadInfo);
        processor_->BeginUnit(fileName, unit_->Name, static_cast<IqsCharacterSourceProvider*>(this));
        implementation_ = nullptr;
        if (settings_->GetParseImplementation()) {
            auto implementation = std::make_unique<TOPascal_UnitImplementation>();
            implementation->Name = unit_->Name;
            // The unit owns the implementation; this pointer stays valid because moving the
            // unique_ptr does not move the object.
            implementation_ = implementation.get();
            unit_->SetImplementation(std::move(implementation));
        }
        ResetMessages();
        Advance();
        // An empty file has no token. It ends without a unit, just like text that starts with some
        // other word; a library or program adds a hint to the log.
        if (token_) {
            if (IsReservedWord(rwUnit)) {
                isUnit = true;
            } else if (IsReservedWord(rwLibrary) || IsReservedWord(rwProgram)) {
                Logger().LogHint(
                    "Skipping file because this is either a library or program file, which Q4R currently doesn't "
                    "handle.");
            }
        }
        if (isUnit) {
            Advance();
            const std::string name = ExpectQualifiedIdentifier();
            unit_->Name = name;
            if (implementation_) implementation_->Name = name;
            SkipIdentifier();
            AttachComments(name, dkUnit);
            if (std::unique_ptr<TJavaDocTags> tags = TakeTagsIfAny()) unit_->SetDocTags(std::move(tags));

            if (trace.IsActive()) trace.WriteLine("Checking for ';': CurrentToken: " + CurrentText());
            // A heading followed by anything but the interface section would
            // leave the unit empty without a word: that is an error here.
            ExpectSpecialChar(';');
            if (trace.IsActive()) trace.WriteLine("Checking for 'interface': CurrentToken: " + CurrentText());
            ExpectReservedWord(rwInterface);
            if (trace.IsActive()) trace.WriteLine("Matching rwInterface at start of file");
            bool stop = false;
            if (token_) {
                TLogTask interfaceTask("Parsing interface section");
                if (SkipReservedWord(rwUses)) ReadUsesClause(true);
                // Ends the parse before the first declaration; stop also keeps the loop below from
                // running.
                if (settings_->GetInterfaceUsesOnly()) {
                    stop = true;
                } else {
                    ReadInterfaceDeclarations();
                    // Text the declarations could not read is an error at its
                    // place: skipping to the implementation would drop the rest
                    // of the interface without a word.
                    if (token_ && !IsReservedWord(rwImplementation)) ExpectReservedWord(rwImplementation);
                }
                interfaceTask.Succeeded();
            }
            // Goes from one reserved word to the next. Every branch either passes a token or sets
            // stop, otherwise the loop would stand still.
            while (!stop && token_) {
                SkipToReservedWord();
                if (!token_) break;
                // The cast holds because SkipToReservedWord leaves either a reserved word or no
                // token, and the latter has just been ruled out.
                const int id = static_cast<const TDelphiToken_ReservedWord*>(token_)->Id();
                switch (id) {
                    case rwClass:
                    case rwDispinterface:
                    case rwFunction:
                    case rwInterface:
                    case rwObject:
                    case rwProcedure:
                    case rwUses:
                        Logger().LogDevWarning("Found type item afer having parsed interface section: " +
                                               CurrentText());
                        Advance();
                        break;
                    case rwImplementation: {
                        TraceLine("Found implementation keyword.");
                        // No implementation object means that the settings did not ask for this
                        // section. The break leaves only the switch; stop ends the loop, and the
                        // rest of the file is not read.
                        if (!implementation_) {
                            stop = true;
                            break;
                        }
                        TLogTask implementationTask("Parsing implementation section");
                        Advance();
                        ReadImplementationSection();
                        implementationTask.Succeeded();
                        break;
                    }
                    default:
                        Advance();
                }
            }
        }
    } catch (...) {
        // Runs before the exception leaves, so that the processor is released and the lexer
        // detached on failure as well as on success.
        FinishUnit(overloadInfo.get());
        if (trace.IsActive()) trace.LeaveSection("Parsing unit");
        throw;
    }
    FinishUnit(overloadInfo.get());
    if (trace.IsActive()) trace.LeaveSection("Parsing unit");
    if (!isUnit) unit_.reset();
}

// Looks first in the unit as far as it has been read, so a name declared further down is not found
// yet, and then asks about the units read before. Names found in the unit itself are not recorded,
// as they depend on its own text alone.
bool TqsDelphiParser::DeclaredSoFar(const std::string& name) {
    if (!unit_) return false;
    const TOPascal_Unit& unit = *unit_;
    if (unit.FindClass(name) || unit.FindInterface(name) || unit.FindEventType(name) || unit.FindRoutineGroup(name))
        return true;
    // Takes a count and an accessor, so that four lists with different element types share one
    // search that ignores case.
    auto named = [&name](int count, auto item) {
        for (int i = 0; i < count; ++i)
            if (SameText(item(i)->Name, name)) return true;
        return false;
    };
    if (named(unit.OtherTypeCount(), [&](int i) { return unit.GetOtherType(i); }) ||
        named(unit.ConstantCount(), [&](int i) { return unit.GetConstant(i); }) ||
        named(unit.VariableCount(), [&](int i) { return unit.GetVariable(i); }) ||
        named(unit.ResourceStringCount(), [&](int i) { return unit.GetResourceString(i); }))
        return true;
    // The units read before: their answer is kept, so that a unit taken from
    // the cache is parsed again when it would change.
    const IntfPtr<IqsDeclaredOracle> oracle = settings_->GetDeclaredOracle();
    if (!oracle) return false;
    const bool declared = oracle->IsDeclared(name);
    // A "no" is recorded as well as a "yes", because a change in another unit can turn either into
    // the other.
    NoteAskedAcrossUnits({AskedAcrossUnits::Kind::Declared, name, {}, declared ? "1" : "0"});
    return declared;
}

// The order matters: EndUnit runs while the overload information is still connected to the unit.
// That link is then cut, because the unit goes on to the caller or is destroyed. Detach comes last
// and releases the source text that the current token came from, so token_ is cleared before it.
void TqsDelphiParser::FinishUnit(IqsMethodIsOverloadedInfoprovider* overloadInfo) {
    processor_->EndUnit(fileName_);
    overloadInfo->SetConnected(false);
    processor_->SetOverloadInfoProvider(nullptr);
    processor_.reset();
    token_ = nullptr;
    implementation_ = nullptr;
    currentType_ = nullptr;
    Detach();
}

// Expects "uses" to be passed already and needs at least one name. For "uses A, B.C;" it adds "A"
// and "B.C", sorts the list once after the last name and then requires the semicolon.
void TqsDelphiParser::ReadUsesClause(bool forInterface) {
    do {
        const std::string name = ExpectQualifiedIdentifier();
        if (forInterface) {
            unit_->AddInterfaceUse(name);
        } else {
            unit_->AddImplementationUse(name);
        }
    } while (SkipSpecialChar(','));
    if (forInterface) {
        unit_->SortInterfaceUses();
    } else {
        unit_->SortImplementationUses();
    }
    ExpectSpecialChar(';');
}

}  // namespace vessaro
