#pragma once
// Parsing the Delphi units of a help project: each unit after the units its
// interface uses, so that ancestors, inherited properties and event types of
// used units are known when it is read. The project's own units are parsed
// fully and stored in the parsed-unit cache (a unit whose source and what
// its parse read besides it did not change since it was stored, and whose
// parse reported no warning or error, is taken from the cache instead);
// units found
// only on the search path are read for their interface. A registry of every
// unit met answers the parser's questions about other units and stays
// usable afterwards as the event-type provider of the build.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/base/object.h"
#include "foundation/files/file_dates.h"
#include "foundation/messages/processing_messages.h"
#include "framework/components/project_services.h"
#include "framework/components/status_reporter.h"
#include "sourceanalysis/model/event_type_provider.h"
#include "sourceanalysis/units/units_loaded_ahead.h"
#include "sourceanalysis/units/units_parsed_ahead.h"

namespace vessaro {

class CheckedUnitRecords;
class DirectoryListingCache;
class IQ4RDelphiUnitsDatabase;
class IqsDelphiParserSettings;
class TL0UnitInfo;
class TL0UnitsInfo;
class TOPascal_Unit;
class TStringList;
struct UnitParseInputs;

// A project file whose unit another project file declares too; the parse
// goes on without it.
struct LeftOutUnitFile {
    std::string FileName;
    // The user warning that said so, naming both files.
    std::string Warning;
};

// What a parse of all units did with the project's own units.
struct UnitsInProjectCounts {
    int Parsed = 0;     // parsed from their sources and stored in the cache
    int FromCache = 0;  // taken from the cache, nothing they were read from changed
    int Failed = 0;     // neither parsed nor found in the cache
    // The files of the units that failed; the error that said why is the
    // build's one word about each.
    std::vector<std::string> FailedFiles;
    // Counted in none of the above.
    std::vector<LeftOutUnitFile> LeftOut;
};

// One parse of a project's units; it lives for one call. Freeing it
// releases the registry's lists and outlines (the event types stay), while
// the registry lives on as long as someone holds it.
class TQ4R_UnitsInProjectParser : public TInterfacedObject {
public:
    // The project must be given. The cache receives the project's parsed
    // units and hands back those for which nothing changed; parsing all
    // units needs one, parsing one unit uses none. The directories are
    // looked up through the listings given (those of the build), else
    // through listings of each parse's own. Checked records (the build's),
    // when given, receive each record the parse finds current or stores.
    TQ4R_UnitsInProjectParser(IVessaroProject* project, IQ4RDelphiUnitsDatabase* cache,
                              std::shared_ptr<DirectoryListingCache> listings = nullptr,
                              std::shared_ptr<CheckedUnitRecords> checked = nullptr);
    ~TQ4R_UnitsInProjectParser() override;

    // See ParseUnitsInProject.
    UnitsInProjectCounts ParseAllUnits(IntfPtr<IqsProcessingMessages> messages,
                                          IntfPtr<IQ4XStatusReporter> statusReporter);
    // See ParseOneUnitOfProject.
    std::unique_ptr<TOPascal_Unit> ParseOneUnit(const std::string& fileName,
                                                IntfPtr<IQ4XStatusReporter> statusReporter);
    IntfPtr<TL0UnitsInfo> Registry() const;

private:
    void SetUp(IntfPtr<IqsProcessingMessages> messages);
    void ParseProjectUnit(const std::string& fileName);
    void ParseProjectUnitNow(TL0UnitInfo& info);
    // Parses the project unit from its source (its dependencies are done)
    // and stores it, unless something it read changed while it was read.
    // usesListed: its uses clause could be read beforehand.
    void ParseAndStore(TL0UnitInfo& info, bool usesListed);
    // usedNames: the interface uses of a unit taken from the cache; null to
    // read them from its source. False when they could not be read (which
    // is logged).
    bool ParseDependencies(TL0UnitInfo& info, const TStringList* usedNames);
    TDateTime MakeUsedUnitParsed(const std::string& unitName);
    void ResolveAndParseDependency(const std::string& unitName);
    // inputs, when given, receives what the parse read besides the file.
    std::unique_ptr<TOPascal_Unit> ParseFile(const TL0UnitInfo& info, UnitParseInputs* inputs = nullptr);
    // The unit of a parse made ahead, its log calls made as ParseFile's.
    std::unique_ptr<TOPascal_Unit> TakeParsedAhead(const TL0UnitInfo& info, UnitsParsedAhead::Parse& ahead);
    void ShowFileRead(const std::string& fileName);
    // Starts parsing ahead, on the work threads, the project's units the
    // cache will not give (with more than one thread).
    void StartParsingAhead();
    // Starts checking and reading ahead, on that many threads with settings
    // newSettings makes, the records of the files the cache should give.
    void StartLoadingAhead(const std::vector<std::string>& files, int threads,
                           const std::function<IntfPtr<IqsDelphiParserSettings>()>& newSettings);
    void AddOutline(TL0UnitInfo& info, std::unique_ptr<TOPascal_Unit> unit);
    // False, with a warning naming both files, when another project file
    // declares the same unit: the file named after the unit is kept (it is
    // parsed first when it has not been yet), else the one met first.
    bool KeepsDeclaredUnit(TL0UnitInfo& info, const TOPascal_Unit& unit);

    IntfPtr<IVessaroProject> project_;
    IQ4RDelphiUnitsDatabase* cache_;
    std::shared_ptr<DirectoryListingCache> listings_;
    std::shared_ptr<CheckedUnitRecords> checked_;
    IntfPtr<TL0UnitsInfo> registry_;
    std::unique_ptr<TStringList> unitFiles_;
    IntfPtr<IqsDelphiParserSettings> fullSettings_;
    IntfPtr<IqsDelphiParserSettings> usesClauseSettings_;
    IntfPtr<IQ4XStatusReporter> statusReporter_;
    // During ParseAllUnits; its threads end before the registry's lists.
    std::unique_ptr<UnitsParsedAhead> parsedAhead_;
    // The project's other units, checked and read from the cache ahead.
    std::unique_ptr<UnitsLoadedAhead> loadedAhead_;
    UnitsInProjectCounts counts_;
    // The project file kept for each unit name (upper case).
    std::map<std::string, std::string> declaredUnits_;
};

// Parses every unit file of the project (in dependency order) into the
// parsed-unit cache; source errors go to messages (which must be given), the
// progress to the status reporter (which must be given). eventTypeProvider is
// cleared first and, before parsing starts, set to the registry of the
// parse; it stays usable after the parse, also after a failed one. A user
// break between two units raises EQSBreak. The directories are read through
// the listings given (the build's, shared with its later look-ups), or
// through listings of the parse's own when there are none. Checked records,
// when given, receive each record of the cache the parse found current or
// stored, for the build's later loads of the same units.
UnitsInProjectCounts ParseUnitsInProject(IVessaroProject* project, IntfPtr<IqsProcessingMessages> messages,
                                            IntfPtr<IQ4XStatusReporter> statusReporter,
                                            IntfPtr<IqsEventTypeProvider>& eventTypeProvider,
                                            std::shared_ptr<DirectoryListingCache> listings = nullptr,
                                            std::shared_ptr<CheckedUnitRecords> checked = nullptr);

// Parses one unit of the project after its interface dependencies, without
// doc comments and without implementation, and returns it (the caller owns
// it; null when the file gave no unit). It is neither stored in the cache
// nor read from it. Its messages go to a list of their own, which the
// message viewer shows when it holds errors. The project must be given.
std::unique_ptr<TOPascal_Unit> ParseOneUnitOfProject(IVessaroProject* project, const std::string& fileName,
                                                     IntfPtr<IQ4XStatusReporter> statusReporter);

}  // namespace vessaro
