#pragma once
// The cache of parsed Delphi units: one record per source file and Delphi
// version in the table "DelphiUnit", holding the unit's model, its
// implementation bodies and what its parse read. A record stands for its
// file only while the file has the stamp (time in nanoseconds and size) it
// had when parsed, and while parsing the file with the caller's settings
// would read the same (UnitParseInputs). A record also keeps how many warnings and
// errors its parse reported: the project parse takes only a unit whose parse
// reported none (LoadCleanUnit), so that a build over unchanged sources
// reports what the first one did.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"
#include "foundation/files/file_dates.h"
#include "sourceanalysis/cache/dataset_providers.h"
#include "sourceanalysis/parsing/unit_parse_inputs.h"
#include "sourceanalysis/units/unit_stored_forms.h"
#include "sourceanalysis/units/units_stored_beside.h"

namespace vessaro {

class IqsDelphiParserSettings;
class TOPascal_Unit;
class TOPascal_UnitImplementation;

// LoadCleanUnit in three steps, so that the middle one (the look at the
// files and the reading of the stored unit) can run on another thread:
// ReadCleanRecord on the cache's thread, CheckCleanRecord anywhere,
// TakeCleanRecord on the cache's thread again.
struct StoredCleanRecord {
    std::string fileName;
    int delphiVersion = 0;
    std::string inputsText;  // the record's ParseInputs
    std::optional<std::string> storedUnit;  // its "Interface" bytes; none when null
    std::string unitName;
    std::string tableFile;
};

// What CheckCleanRecord made of a record.
struct CheckedCleanRecord {
    StoredCleanRecord record;
    // The record stands for the file, as it was found now or as the build's
    // checked records say, and its parse reported that many problems.
    bool current = false;
    int reported = 0;
    // Found current by a look at the files: the build's checked records are
    // told so on taking (under this fingerprint of the settings).
    bool checkedNow = false;
    std::string fingerprint;
    UnitParseInputs inputs;
    // A current record without problems: its stored unit read, or why it
    // did not read.
    std::unique_ptr<TOPascal_Unit> unit;
    std::string problem;
};

// Checks the record against the files and the settings as LoadCleanUnit
// does, and reads its stored unit when it would be taken. Reads the build's
// checked records (CheckedUnitRecords is safe on any thread) without
// changing them; the files it looks at are told to this thread's build file
// log. The settings must not be in use on another thread.
CheckedCleanRecord CheckCleanRecord(StoredCleanRecord record, IqsDelphiParserSettings& settings);

class IQ4RDelphiUnitsDatabase : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{36356772-6B30-11D2-94E1-0080ADC83DCD}");
    // The cached unit, with its implementation when asked; null when the
    // cache holds none for the file as it is now, parsed with the settings.
    virtual std::unique_ptr<TOPascal_Unit> LoadUnit(const std::string& fileName, int delphiVersion,
                                                    bool withImplementation, IqsDelphiParserSettings& settings) = 0;
    // Adds or replaces the file's record for the version, with what the
    // unit's parse read (the file's stamp taken now when the inputs have
    // none); the file must exist. A failure drops the record's changes and
    // passes on.
    virtual void StoreUnit(const std::string& fileName, int delphiVersion, TOPascal_Unit* unit,
                           const UnitParseInputs& inputs) = 0;
    // The same for a unit written already (StoredFormsOf).
    virtual void StoreUnitForms(const std::string& fileName, int delphiVersion, UnitStoredForms forms,
                                const UnitParseInputs& inputs) = 0;
    virtual std::unique_ptr<TOPascal_UnitImplementation> LoadImplementation(const std::string& fileName,
                                                                            int delphiVersion,
                                                                            IqsDelphiParserSettings& settings) = 0;
    // The same in its stored form, for ImplementationOfStoredForm on any
    // thread; empty when LoadImplementation would give none.
    virtual std::string StoredImplementation(const std::string& fileName, int delphiVersion,
                                             IqsDelphiParserSettings& settings) = 0;
    // When the record was written; 0 and found false when there is none.
    virtual TDateTime GetParseDate(const std::string& fileName, int delphiVersion, IqsDelphiParserSettings& settings,
                                   bool& found) = 0;
    // As LoadUnit without implementation, but null also when the unit's
    // parse reported warnings or errors: such a unit is parsed again. The
    // unit is what a parse keeps of it (its outline): only its event types
    // have their doc tags, read with all they hold. With
    // a unit, inputsRead (when given) receives what its parse read, so that
    // the caller can ask again what it asked of other units.
    virtual std::unique_ptr<TOPascal_Unit> LoadCleanUnit(const std::string& fileName, int delphiVersion,
                                                         IqsDelphiParserSettings& settings,
                                                         UnitParseInputs* inputsRead) = 0;
    // The record LoadCleanUnit would look at; none when there is none.
    virtual std::optional<StoredCleanRecord> ReadCleanRecord(const std::string& fileName, int delphiVersion) = 0;
    // What LoadCleanUnit gives for a record checked (with settings of the
    // same ParseSettingsFingerprint): tells the build's checked records
    // what the check found, warns of a stored unit that does not read, and
    // keeps the stored form for the build's next load.
    virtual std::unique_ptr<TOPascal_Unit> TakeCleanRecord(CheckedCleanRecord checked,
                                                           IqsDelphiParserSettings& settings,
                                                           UnitParseInputs* inputsRead) = 0;
    // Whether LoadCleanUnit would find a record, without reading the unit.
    virtual bool HasCleanRecord(const std::string& fileName, int delphiVersion,
                                IqsDelphiParserSettings& settings) = 0;
    // The file's record for the version as it was stored, whatever the
    // file is now: the stored unit (without implementation) and what its
    // parse read. False when there is none, or when what its parse read is
    // not in the stored form of today (a record of an older layout).
    virtual bool StoredRecord(const std::string& fileName, int delphiVersion, std::string& storedUnit,
                              UnitParseInputs& inputs) = 0;
    // Stores between the two reach the disk in batches (a parse of many
    // units writes once every so many units, not once a unit); the last
    // batch when EndStoring is called.
    virtual void BeginStoring() = 0;
    // The same, but the stores are written on a thread of their own in the
    // order made, while the caller goes on: every other call of the cache
    // waits for those handed over first, and a failure of one is raised by
    // the caller's next call (EndStoring at the latest).
    virtual void BeginStoringBeside() = 0;
    virtual void EndStoring() = 0;
    // Look-ups between the two (they nest) read the file in one transaction;
    // storing ends it for the write (CacheTable::BeginReading).
    virtual void BeginReading() = 0;
    virtual void EndReading() = 0;
    // The file of the table the records are kept in, for messages.
    virtual std::string CacheFileName() = 0;
};

// Reads the cache in one transaction while it lives.
class UnitsCacheReading {
public:
    explicit UnitsCacheReading(IQ4RDelphiUnitsDatabase& cache) : cache_(cache) { cache_.BeginReading(); }
    ~UnitsCacheReading() { cache_.EndReading(); }
    UnitsCacheReading(const UnitsCacheReading&) = delete;
    UnitsCacheReading& operator=(const UnitsCacheReading&) = delete;

private:
    IQ4RDelphiUnitsDatabase& cache_;
};

class TQ4RDelphiUnitsDatabase : public TInterfacedObject, public IQ4RDelphiUnitsDatabase {
public:
    // Takes the table "DelphiUnit" of the list; without one it raises
    // "Unable to get dataset: DelphiUnit".
    explicit TQ4RDelphiUnitsDatabase(IqsDatasetProviderList& providers);

    std::unique_ptr<TOPascal_Unit> LoadUnit(const std::string& fileName, int delphiVersion, bool withImplementation,
                                            IqsDelphiParserSettings& settings) override;
    void StoreUnit(const std::string& fileName, int delphiVersion, TOPascal_Unit* unit,
                   const UnitParseInputs& inputs) override;
    void StoreUnitForms(const std::string& fileName, int delphiVersion, UnitStoredForms forms,
                        const UnitParseInputs& inputs) override;
    std::unique_ptr<TOPascal_UnitImplementation> LoadImplementation(const std::string& fileName, int delphiVersion,
                                                                    IqsDelphiParserSettings& settings) override;
    std::string StoredImplementation(const std::string& fileName, int delphiVersion,
                                     IqsDelphiParserSettings& settings) override;
    TDateTime GetParseDate(const std::string& fileName, int delphiVersion, IqsDelphiParserSettings& settings,
                           bool& found) override;
    std::unique_ptr<TOPascal_Unit> LoadCleanUnit(const std::string& fileName, int delphiVersion,
                                                 IqsDelphiParserSettings& settings,
                                                 UnitParseInputs* inputsRead) override;
    std::optional<StoredCleanRecord> ReadCleanRecord(const std::string& fileName, int delphiVersion) override;
    std::unique_ptr<TOPascal_Unit> TakeCleanRecord(CheckedCleanRecord checked, IqsDelphiParserSettings& settings,
                                                   UnitParseInputs* inputsRead) override;
    bool HasCleanRecord(const std::string& fileName, int delphiVersion, IqsDelphiParserSettings& settings) override;
    bool StoredRecord(const std::string& fileName, int delphiVersion, std::string& storedUnit,
                      UnitParseInputs& inputs) override;
    void BeginStoring() override;
    void BeginStoringBeside() override;
    void EndStoring() override;
    void BeginReading() override;
    void EndReading() override;
    std::string CacheFileName() override;

    // Units stored in one transaction at most: a batch waits in memory
    // until it is written, and other builds see its units only then.
    static constexpr int kUnitsPerBatch = 32;

private:
    // Locates the record of the file and version, and keeps it only while
    // the file has the stamp it had when parsed and what the parse read
    // besides still holds (and, when onlyClean, its parse reported nothing).
    // inputsRead, when given, receives what the parse read. The record's
    // blobs named in blobsLeftOut are not read.
    bool LocateCurrent(const std::string& fileName, int delphiVersion, IqsDelphiParserSettings& settings,
                       const std::vector<std::string>& blobsLeftOut, bool onlyClean = false,
                       UnitParseInputs* inputsRead = nullptr);
    std::unique_ptr<TOPascal_Unit> ReadUnit(bool withImplementation);
    // Writes the record (the file's time and now taken already).
    void WriteUnitRecord(const std::string& fileName, int delphiVersion, std::int64_t sourceSeconds,
                         std::int64_t parseSeconds, const std::string& inputsText, UnitStoredForms& forms);
    // Every store handed to the writer thread has run; its failure raised.
    void StoresWritten();

    ProvidedDataset dataset_;
    bool storing_ = false;
    int storedInBatch_ = 0;
    // While storing beside: last, so that its thread ends first.
    std::unique_ptr<UnitsStoredBeside> beside_;
};

// The program's units cache over the program's provider list, made on first
// use.
// The routine bodies of a stored form StoredImplementation gave; none for an
// empty one. Touches nothing shared: the bodies of several units are read
// on several threads at once.
std::unique_ptr<TOPascal_UnitImplementation> ImplementationOfStoredForm(std::string stored);
// The same for a stored form taken from the cache's record of the unit
// named: one that does not read gives none and sets damaged, after a user
// warning naming the cache's file and the unit (ImplementationParsedAgain).
std::unique_ptr<TOPascal_UnitImplementation> ImplementationOfStoredForm(std::string stored,
                                                                        IQ4RDelphiUnitsDatabase& cache,
                                                                        const std::string& unitName, bool& damaged);

IQ4RDelphiUnitsDatabase& GetDelphiUnitsDatabase();

}  // namespace vessaro
