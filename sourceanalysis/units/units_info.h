#pragma once
// The registry of the units a project parse meets: one record per unit with
// its parse state and, once parsed, its outline; sorted lists of the classes,
// interfaces and event types of the parsed units. It answers the parser's
// questions about other units (inherited properties, event types) and stays
// the event-type provider of the build after the parse.

#include <cstdint>
#include <memory>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/base/kept_threads.h"
#include "foundation/base/string_list.h"
#include "foundation/files/file_dates.h"
#include "sourceanalysis/model/event_type_provider.h"
#include "sourceanalysis/model/external_library_unit.h"
#include "sourceanalysis/parsing/delphi_parser_settings.h"

namespace vessaro {

class TOPascal_Class;
class TOPascal_Interface;

// States of a unit during a parse.
inline constexpr std::uint8_t kUnitNotParsed = 0;
inline constexpr std::uint8_t kUnitBeingParsed = 1;
inline constexpr std::uint8_t kUnitDone = 2;

// One unit met during a parse.
class TL0UnitInfo : public TObject {
public:
    // The full file name; the unit name for a unit that was not found.
    std::string FileName;
    std::string UnitName;
    std::uint8_t State = kUnitNotParsed;
    // One of the project's own unit files.
    bool InProject = false;
    // Null until parsed, and for a unit not found.
    std::unique_ptr<TqsExternalLibraryUnit> LibraryUnit;
    // When its parse finished; 0 for a unit not found.
    TDateTime ParseTime = 0;
};

class TL0UnitsInfo : public TInterfacedObject,
                     public IqsEventTypeProvider,
                     public IqsPropertySearcher,
                     public IqsEventTypeOracle,
                     public IqsDeclaredOracle {
public:
    TL0UnitsInfo();
    ~TL0UnitsInfo() override;

    // A record per file, not parsed and in the project.
    void RegisterProjectFiles(const TStringList& files);
    // A new record; an empty unit name is the file name without directory
    // and extension.
    TL0UnitInfo* AddUnitInfo(const std::string& fileName, const std::string& unitName);
    // Ignoring case; null when absent.
    TL0UnitInfo* FindByFileName(std::string_view fileName) const;
    TL0UnitInfo* FindByUnitName(std::string_view unitName) const;
    // Raises an internal error when the file has no record.
    TL0UnitInfo* MustFindByFullName(const std::string& fileName) const;

    // Merges the record's outline into the class, interface and event-type
    // lists and links the new classes and interfaces to their ancestors.
    // An ancestor no parsed unit declares is noted for ReportMissingAncestors.
    void AddParsedUnit(TL0UnitInfo& info);
    // One user warning per ancestor noted since the last report, in the
    // order they were met: "file:line:column: Unable to find ancestor class:
    // TPersistent for class: TFirst" and, when more classes name it,
    // " and N other classes"; the same for interfaces. The place leads, as
    // in every message that points into a file, so editors jump to it.
    void ReportMissingAncestors();

    TOPascal_Class* FindClass(std::string_view name) const;
    TOPascal_Interface* FindInterface(std::string_view name) const;

    TOPascal_EventType* FindEventType(std::string_view name) const override;
    // The parser's two questions may come from work threads (units parsed
    // ahead) while AddParsedUnit runs on the parse's thread: they take turns.
    bool IsEventType(const std::string& typeName) override;
    // A class, interface or event type of the units parsed so far.
    bool IsDeclared(const std::string& name) override;
    // Walks from the type named typeName up its registered ancestors; see
    // IqsPropertySearcher.
    TOPascal_Property* FindProperty(bool isClass, const std::string& propertyName, const std::string& typeName,
                                    bool& isEvent, std::string& ownerName, std::string& lastTypeName) override;

    // Frees the class and interface lists and the record indexes, and every
    // outline but its event types, which stay available. The outlines are
    // freed by a job on a kept thread (waited for when the registry goes),
    // but for a build on one work thread.
    void ReleaseLists();

private:
    // An ancestor that is nowhere, with the first type that names it.
    struct MissingAncestor {
        std::string name;
        std::string firstType;
        std::string firstFile;
        int types = 0;
    };
    static void NoteMissing(std::vector<MissingAncestor>& missing, const std::string& ancestor,
                            const std::string& type, const std::string& fileName);

    mutable std::shared_mutex answers_;  // over the class, interface and event-type lists
    std::vector<std::unique_ptr<TL0UnitInfo>> records_;
    std::vector<MissingAncestor> missingClassAncestors_;
    std::vector<MissingAncestor> missingInterfaceAncestors_;
    TStringList byUnitName_;
    TStringList byFileName_;
    TStringList classes_;
    TStringList interfaces_;
    TStringList eventTypes_;
    // Frees released outlines; destroyed first, after waiting for them.
    KeptThreadJobs outlinesFreed_;
};

}  // namespace vessaro
