// Telling a change of a unit no page shows from any other.

#include "sourceanalysis/units/unit_body_changes.h"

#include <memory>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>

#include "foundation/base/errors.h"
#include "foundation/base/string_list.h"
#include "foundation/files/directory_listing_cache.h"
#include "foundation/logging/logger.h"
#include "foundation/messages/processing_messages.h"
#include "foundation/persistence/byte_stream.h"
#include "foundation/persistence/filer.h"
#include "framework/components/project_services.h"
#include "sourceanalysis/model/opascal_implementation.h"
#include "sourceanalysis/model/opascal_members.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/parsing/delphi_parser.h"
#include "sourceanalysis/parsing/unit_parse_inputs.h"
#include "sourceanalysis/units/delphi_units_database.h"
#include "sourceanalysis/units/units_in_project_settings.h"
#include "sourceanalysis/units/units_info.h"

namespace vessaro {

namespace {

// Answers the parser's questions about other units as the stored parse got
// them. A question it was not asked is answered "none" and noted: the
// parse then reads something the stored one did not.
class StoredAnswers : public TInterfacedObject, public IqsPropertySearcher, public IqsEventTypeOracle {
public:
    explicit StoredAnswers(std::vector<AskedAcrossUnits> asked) : asked_(std::move(asked)) {}

    TOPascal_Property* FindProperty(bool isClass, const std::string& propertyName, const std::string& typeName,
                                    bool& isEvent, std::string&, std::string&) override {
        const AskedAcrossUnits::Kind kind =
            isClass ? AskedAcrossUnits::Kind::ClassProperty : AskedAcrossUnits::Kind::InterfaceProperty;
        const AskedAcrossUnits* asked = Find(kind, typeName, propertyName);
        if (!asked || asked->answer == "none") return nullptr;
        // The answer's lines: the kind, the specifiers in the order
        // InheritedPropertyAnswer writes them, the two flags. A property
        // made from them that answers otherwise (a specifier holding a line
        // break) shows in the comparison of what the parse asked.
        std::istringstream lines(asked->answer);
        std::string kindLine;
        std::getline(lines, kindLine);
        isEvent = kindLine == "event";
        auto property = std::make_unique<TOPascal_Property>();
        for (std::string* field :
             {&property->IndexParameters, &property->PropertyType, &property->IndexSpecifier,
              &property->ReadSpecifier, &property->WriteSpecifier, &property->StoredSpecifier,
              &property->DefaultValue, &property->ImplementsList})
            std::getline(lines, *field);
        std::string flags;
        std::getline(lines, flags);
        property->IsDefaultArrayProperty = flags.size() > 0 && flags[0] == '1';
        property->NoDefault = flags.size() > 1 && flags[1] == '1';
        properties_.push_back(std::move(property));
        return properties_.back().get();
    }

    bool IsEventType(const std::string& typeName) override {
        const AskedAcrossUnits* asked = Find(AskedAcrossUnits::Kind::EventType, typeName, {});
        return asked && asked->answer == "1";
    }

private:
    const AskedAcrossUnits* Find(AskedAcrossUnits::Kind kind, std::string_view typeName,
                                 std::string_view propertyName) const {
        for (const AskedAcrossUnits& asked : asked_)
            if (asked.kind == kind && asked.typeName == typeName && asked.propertyName == propertyName) return &asked;
        return nullptr;
    }

    std::vector<AskedAcrossUnits> asked_;
    std::vector<std::unique_ptr<TOPascal_Property>> properties_;
};

// Counts the warnings a parse logs and shows none: a unit found changed
// otherwise is parsed again by the build, which reports them.
class QuietCountingLogger final : public TqsBaseLogger {
public:
    void AddEntry(const std::string&, LogEntryKind kind, LogLevel) override {
        if (kind == LogEntryKind::UserWarning || kind == LogEntryKind::Bug) ++warnings;
    }
    int warnings = 0;
};

std::string StoredFormOf(const TqsPersistentObject& object) {
    MemoryStream stream;
    // Writing changes nothing; the filer takes a mutable object for both
    // directions.
    L1SaveObjectToDelphiStream(const_cast<TqsPersistentObject*>(&object), &stream);
    return stream.Bytes();
}

// The one file judged; the new parse is stored when it stands for the file.
bool ChangedWhereNoPageLooks(IVessaroProject& project, IQ4RDelphiUnitsDatabase& cache,
                             const ChangedUnitSource& changed, const IntfPtr<IqsDelphiParserSettings>& settings,
                             const BodiesStillShown& bodiesStillShown) {
    const int version = project.GetDelphiVersion();
    std::string storedUnit;
    UnitParseInputs stored;
    if (!cache.StoredRecord(changed.fileName, version, storedUnit, stored)) return false;
    // The record must be the parse the last build took, and a clean one.
    if (stored.source != changed.lastStamp || stored.reported != 0 || storedUnit.empty()) return false;
    const std::optional<SourceStamp> before = SourceFileStamp(changed.fileName);
    if (!before) return false;

    const IntfPtr<StoredAnswers> answers(new StoredAnswers(stored.asked));
    settings->SetPropertySearcher(IntfPtr<IqsPropertySearcher>(answers.get()));
    settings->SetEventTypeOracle(IntfPtr<IqsEventTypeOracle>(answers.get()));
    const IntfPtr<IqsProcessingMessages> messages(new TqsProcessingMessages);
    settings->SetProcessingMessages(messages);
    QuietCountingLogger logger;
    std::unique_ptr<TOPascal_Unit> unit;
    UnitParseInputs now;
    {
        const LoggerScope quiet(logger);
        try {
            IntfPtr<TqsDelphiParser> parser(new TqsDelphiParser);
            unit = parser->ParseUnit(changed.fileName, settings);
            now = parser->InputsRead();
        } catch (const Exception&) {
            return false;
        }
    }
    if (!unit || logger.warnings != 0 || messages->Count() != 0) return false;
    now.reported = 0;
    now.source = before;
    // The same settings, symbols, include files and questions with their
    // answers: the stored inputs but for the file's own stamp.
    UnitParseInputs expected = stored;
    expected.source = before;
    if (EncodeParseInputs(now) != EncodeParseInputs(expected)) return false;
    if (StoredFormOf(*unit) != storedUnit) return false;
    // The bodies as the build would attach them: to the unit as stored,
    // from the implementation as stored.
    {
        MemoryStream stream(storedUnit);
        const std::unique_ptr<TOPascal_Unit> reloaded = L1LoadObjectFromDelphiStream<TOPascal_Unit>(&stream);
        if (!reloaded) return false;
        if (const TOPascal_UnitImplementation* implementation = unit->Implementation())
            reloaded->AttachImplementation(ImplementationOfStoredForm(StoredFormOf(*implementation)));
        if (!bodiesStillShown(changed.fileName, *reloaded)) return false;
    }
    // A file changed while it was read is left to the build.
    if (SourceFileStamp(changed.fileName) != before) return false;
    cache.StoreUnit(changed.fileName, version, unit.get(), now);
    return true;
}

}  // namespace

bool ChangedOnlyWhereNoPageLooks(IVessaroProject& project, IQ4RDelphiUnitsDatabase& cache,
                                 const std::vector<ChangedUnitSource>& changed,
                                 const BodiesStillShown& bodiesStillShown) {
    if (changed.empty()) return false;
    const IntfPtr<TL0UnitsInfo> noRegistry(new TL0UnitsInfo);
    const IntfPtr<IqsDelphiParserSettings> settings =
        MakeProjectParserSettings(project, IntfPtr<IqsProcessingMessages>(new TqsProcessingMessages), noRegistry,
                                  std::make_shared<DirectoryListingCache>())
            .Full;
    // The new parses reach the cache file together, also when a later file
    // is found changed otherwise.
    cache.BeginStoring();
    bool unseen = true;
    try {
        for (std::size_t i = 0; i < changed.size() && unseen; ++i)
            unseen = ChangedWhereNoPageLooks(project, cache, changed[i], settings, bodiesStillShown);
    } catch (...) {
        cache.EndStoring();
        throw;
    }
    cache.EndStoring();
    return unseen;
}

}  // namespace vessaro
