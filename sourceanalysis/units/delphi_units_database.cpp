/*
 * Keeps parsed units as records of the "DelphiUnit" table and hands them back while the inputs
 * they were parsed from still hold. Loads go through a look-up that compares the record's stored
 * inputs with the source file and the settings, and share the build's checked records, so that one
 * check serves later calls. Clean units can also be loaded in three separate steps: read, check,
 * take. Stores run in batches between BeginStoring and EndStoring, either directly or posted to a
 * background writer, whose failure is raised from a later call.
 */
#include "sourceanalysis/units/delphi_units_database.h"

#include <cstdint>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/files/file_names.h"
#include "foundation/persistence/byte_stream.h"
#include "foundation/persistence/filer.h"
#include "sourceanalysis/cache/cache_dates.h"
#include "sourceanalysis/cache/cache_table_providers.h"
#include "sourceanalysis/cache/checked_unit_records.h"
#include "sourceanalysis/cache/damaged_record.h"
#include "sourceanalysis/cache/unit_cache_lookup.h"
#include "sourceanalysis/cache/unit_cache_record.h"
#include "sourceanalysis/model/opascal_declarations.h"
#include "sourceanalysis/model/opascal_implementation.h"
#include "sourceanalysis/model/opascal_unit.h"
#include "sourceanalysis/parsing/delphi_parser_settings.h"
#include "sourceanalysis/parsing/unit_parse_inputs.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "L1Vessaro_DelphiUnitsDatabase";
constexpr const char* kParseInputsField = "ParseInputs";

// A record's blobs are most of it, and a look-up copies what it reads: each
// leaves out those it has no use for.
const std::vector<std::string> kNoBlob = {"Interface", "Implementation", "DocComments"};
// The name says what is read, the list what is left out: here Interface is read and the other two
// blobs are skipped.
const std::vector<std::string> kInterfaceOnly = {"Implementation", "DocComments"};
const std::vector<std::string> kInterfaceAndImplementation = {"DocComments"};
const std::vector<std::string> kImplementationOnly = {"Interface", "DocComments"};

}  // namespace

TQ4RDelphiUnitsDatabase::TQ4RDelphiUnitsDatabase(IqsDatasetProviderList& providers)
    : dataset_(providers.GetDataset("DelphiUnit", "")) {
    CheckAssigned(dataset_.get(), "Unable to get dataset: DelphiUnit");
}

// Finds the record and decides whether it is still current. On true the dataset stands on that
// record, without the blobs in blobsLeftOut, and the callers read their fields from there.
// inputsRead may be null and is filled only when the answer is true. With onlyClean, a record
// whose parse reported something counts as not found.
bool TQ4RDelphiUnitsDatabase::LocateCurrent(const std::string& fileName, int delphiVersion,
                                            IqsDelphiParserSettings& settings,
                                            const std::vector<std::string>& blobsLeftOut, bool onlyClean,
                                            UnitParseInputs* inputsRead) {
    StoresWritten();
    OpenUnitTableIfInactive(dataset_.get());
    if (!dataset_->LocateUnitWithout(ExtractFileNameOnly(fileName), fileName, delphiVersion, blobsLeftOut))
        return false;
    const std::string text = dataset_->AsString(kParseInputsField);
    // A record this build checked (or stored) already is not checked again.
    const std::shared_ptr<CheckedUnitRecords> checked = settings.GetCheckedUnitRecords();
    std::string fingerprint;
    if (checked) {
        // The fingerprint goes into the question together with the record's text, because the same
        // record may hold under one set of parser settings and not under another.
        fingerprint = ParseSettingsFingerprint(settings);
        if (const std::optional<int> reported = checked->Reported(fileName, delphiVersion, text, fingerprint)) {
            if (onlyClean && *reported != 0) return false;
            // The inputs are decoded on this path only for a caller that wants them; the verdict
            // itself needs no decoding.
            if (!inputsRead) return true;
            std::optional<UnitParseInputs> inputs = DecodeParseInputs(text);
            if (!inputs) return false;
            *inputsRead = std::move(*inputs);
            return true;
        }
    }
    std::optional<UnitParseInputs> inputs = DecodeParseInputs(text);
    // The order matters: inputs that do not decode must be caught before they are dereferenced,
    // and the source file's own stamp is compared before the remaining inputs are looked at.
    if (!inputs || inputs->source != SourceFileStamp(fileName) || !ParseInputsStillHold(*inputs, settings))
        return false;
    // Noted before the onlyClean test, so that a record with messages is remembered too. With
    // reported = 3 and onlyClean set, this call notes the 3 and answers false; the next one gets
    // the 3 from Reported and skips the check.
    if (checked) checked->Note(fileName, delphiVersion, text, std::move(fingerprint), inputs->reported);
    if (onlyClean && inputs->reported != 0) return false;
    if (inputsRead) *inputsRead = std::move(*inputs);
    return true;
}

// Gives null when there is no current record or when it does not load. Unlike LoadCleanUnit it
// also accepts records whose parse reported something. The kept stored form holds the Interface
// blob alone, so a call that wants the implementation goes to the table.
std::unique_ptr<TOPascal_Unit> TQ4RDelphiUnitsDatabase::LoadUnit(const std::string& fileName, int delphiVersion,
                                                                 bool withImplementation,
                                                                 IqsDelphiParserSettings& settings) {
    // The stored form this build's parse read from the record it checked
    // is the unit the record gives: no second look-up.
    if (const std::shared_ptr<CheckedUnitRecords> checked = settings.GetCheckedUnitRecords(); checked && !withImplementation) {
        const std::string fingerprint = ParseSettingsFingerprint(settings);
        if (std::optional<std::string> stored = checked->TakeStoredUnit(fileName, delphiVersion, fingerprint)) {
            auto unit = LoadRecordObject(std::move(*stored), PersistentClassOf<TOPascal_Unit>, CacheFileName(),
                                         ExtractFileNameOnly(fileName));
            // A kept form that does not load is not the end: control falls through to the look-up
            // in the table.
            if (unit) return std::unique_ptr<TOPascal_Unit>(static_cast<TOPascal_Unit*>(unit.release()));
        }
    }
    if (!LocateCurrent(fileName, delphiVersion, settings, withImplementation ? kInterfaceAndImplementation : kInterfaceOnly))
        return nullptr;
    return ReadUnit(withImplementation);
}

// Runs the three steps for a clean unit one after the other on the calling thread. The result is
// null when the record is absent, out of date, has reported messages, has no stored unit, or does
// not load.
std::unique_ptr<TOPascal_Unit> TQ4RDelphiUnitsDatabase::LoadCleanUnit(const std::string& fileName,
                                                                      int delphiVersion,
                                                                      IqsDelphiParserSettings& settings,
                                                                      UnitParseInputs* inputsRead) {
    std::optional<StoredCleanRecord> record = ReadCleanRecord(fileName, delphiVersion);
    if (!record) return nullptr;
    return TakeCleanRecord(CheckCleanRecord(std::move(*record), settings), settings, inputsRead);
}

// Copies the record out of the table without judging it; whether it is current is decided by
// CheckCleanRecord, which needs no table.
std::optional<StoredCleanRecord> TQ4RDelphiUnitsDatabase::ReadCleanRecord(const std::string& fileName,
                                                                          int delphiVersion) {
    StoresWritten();
    OpenUnitTableIfInactive(dataset_.get());
    CacheTable& table = *dataset_.get();
    if (!table.LocateUnitWithout(ExtractFileNameOnly(fileName), fileName, delphiVersion, kInterfaceOnly))
        return std::nullopt;
    StoredCleanRecord record;
    record.fileName = fileName;
    record.delphiVersion = delphiVersion;
    record.inputsText = table.AsString(kParseInputsField);
    record.unitName = table.AsString("Unitname");
    // A null Interface leaves storedUnit unset, and TakeCleanRecord then gives no unit and no
    // warning of damage.
    if (!table.BlobField("Interface")->IsNull()) record.storedUnit = table.TakeBytes("Interface");
    // Carried along so that a later warning of damage can name the file without going back to the
    // table.
    record.tableFile = table.FileName();
    return record;
}

// Judges a copied record and, when it is current and clean, builds its unit. It works on the
// record and the settings alone and only reads the build's checked records; noting the verdict and
// keeping the stored form are left to TakeCleanRecord. A return before current is set means the
// record cannot be used.
CheckedCleanRecord CheckCleanRecord(StoredCleanRecord record, IqsDelphiParserSettings& settings) {
    CheckedCleanRecord result;
    result.record = std::move(record);
    // From here on the record is read through the result, since the parameter has been moved from.
    const StoredCleanRecord& stored = result.record;
    // A record this build checked (or stored) already is not checked again.
    const std::shared_ptr<CheckedUnitRecords> checked = settings.GetCheckedUnitRecords();
    std::optional<int> reported;
    if (checked) {
        result.fingerprint = ParseSettingsFingerprint(settings);
        reported = checked->Reported(stored.fileName, stored.delphiVersion, stored.inputsText, result.fingerprint);
        // Known to have reported messages, so it can never give a clean unit: neither decoding nor
        // loading is worth doing.
        if (reported && *reported != 0) return result;
    }
    std::optional<UnitParseInputs> inputs = DecodeParseInputs(stored.inputsText);
    if (!inputs) return result;
    if (!reported) {
        // Skipped when the build already holds a verdict of 0 for this record; the inputs were
        // still decoded above because the caller may ask for them.
        if (inputs->source != SourceFileStamp(stored.fileName) || !ParseInputsStillHold(*inputs, settings))
            return result;
        // Tells TakeCleanRecord to note the verdict. It stays unset when the verdict came from the
        // checked records, or when there are none to note it in.
        result.checkedNow = checked != nullptr;
        reported = inputs->reported;
    }
    result.current = true;
    result.reported = *reported;
    result.inputs = std::move(*inputs);
    // A record with reported = 2 leaves here as current but without a unit. TakeCleanRecord tests
    // reported before it looks at the unit, so this is not mistaken for damage.
    if (result.reported != 0 || !stored.storedUnit) return result;
    // Read where it is: with the build's checked records the stored form is
    // kept for the build's later load. The parse keeps only the unit's
    // outline, whose event types alone hand their doc tags on.
    std::unique_ptr<TqsPersistentObject> unit =
        L1TryLoadObjectWithoutDocTags(PersistentClassOf<TOPascal_Unit>, *stored.storedUnit,
                                      PersistentClassOf<TOPascal_EventType>, result.problem);
    result.unit.reset(static_cast<TOPascal_Unit*>(unit.release()));
    return result;
}

// Finishes what CheckCleanRecord prepared: notes a new verdict, warns of a damaged record, keeps
// the stored form for a later LoadUnit and hands out the unit. inputsRead is written only when a
// unit is returned.
std::unique_ptr<TOPascal_Unit> TQ4RDelphiUnitsDatabase::TakeCleanRecord(CheckedCleanRecord checkedRecord,
                                                                        IqsDelphiParserSettings& settings,
                                                                        UnitParseInputs* inputsRead) {
    StoresWritten();
    StoredCleanRecord& record = checkedRecord.record;
    const std::shared_ptr<CheckedUnitRecords> checked = settings.GetCheckedUnitRecords();
    // Comes before the early returns, so that a verdict with reported messages is noted as well
    // and spares the next check.
    if (checked && checkedRecord.checkedNow)
        checked->Note(record.fileName, record.delphiVersion, record.inputsText, std::move(checkedRecord.fingerprint),
                      checkedRecord.reported);
    if (!checkedRecord.current || checkedRecord.reported != 0 || !record.storedUnit) return nullptr;
    // A record that does not read is no record: the caller parses the unit
    // again and stores it over this one.
    if (!checkedRecord.unit) {
        // Past the test above the record was current, clean and had a stored form, so a missing
        // unit can only mean that the form did not load.
        WarnOfDamagedRecord(record.tableFile, record.unitName, checkedRecord.problem);
        return nullptr;
    }
    // The bytes are moved away here, after the unit has been built from them; LoadUnit picks them
    // up through TakeStoredUnit.
    if (checked) checked->KeepStoredUnit(record.fileName, record.delphiVersion, std::move(*record.storedUnit));
    if (inputsRead) *inputsRead = std::move(checkedRecord.inputs);
    return std::move(checkedRecord.unit);
}

// Answers from the record's inputs alone. No blob is read, so true does not tell whether the
// stored unit loads.
bool TQ4RDelphiUnitsDatabase::HasCleanRecord(const std::string& fileName, int delphiVersion,
                                             IqsDelphiParserSettings& settings) {
    return LocateCurrent(fileName, delphiVersion, settings, kNoBlob, true);
}

// Gives the record as it is stored, without comparing its inputs with the file or any settings.
// Both output parameters are left untouched when the answer is false.
bool TQ4RDelphiUnitsDatabase::StoredRecord(const std::string& fileName, int delphiVersion, std::string& storedUnit,
                                           UnitParseInputs& inputs) {
    StoresWritten();
    OpenUnitTableIfInactive(dataset_.get());
    if (!dataset_->LocateUnitWithout(ExtractFileNameOnly(fileName), fileName, delphiVersion, kInterfaceOnly))
        return false;
    std::optional<UnitParseInputs> read = DecodeParseInputs(dataset_->AsString(kParseInputsField));
    if (!read) return false;
    inputs = std::move(*read);
    storedUnit = dataset_->TakeBytes("Interface");
    return true;
}

// Reads from the record the dataset stands on, so LocateCurrent must have succeeded just before,
// with a blob list that does not leave out what is wanted here.
std::unique_ptr<TOPascal_Unit> TQ4RDelphiUnitsDatabase::ReadUnit(bool withImplementation) {
    // A record that does not read is no record: the caller parses the unit
    // again and stores it over this one.
    CacheTable& table = *dataset_.get();
    const std::string unitName = table.AsString("Unitname");
    auto unit = LoadRecordObject(table, "Interface", PersistentClassOf<TOPascal_Unit>, unitName);
    if (!unit) return nullptr;
    std::unique_ptr<TOPascal_Unit> result(static_cast<TOPascal_Unit*>(unit.release()));
    // A null Implementation is normal and gives a unit without one, whereas an implementation that
    // is present but does not load discards the whole unit.
    if (withImplementation && !table.BlobField("Implementation")->IsNull()) {
        auto implementation =
            LoadRecordObject(table, "Implementation", PersistentClassOf<TOPascal_UnitImplementation>, unitName);
        if (!implementation) return nullptr;
        result->AttachImplementation(std::unique_ptr<TOPascal_UnitImplementation>(
            static_cast<TOPascal_UnitImplementation*>(implementation.release())));
    }
    return result;
}

void TQ4RDelphiUnitsDatabase::StoreUnit(const std::string& fileName, int delphiVersion, TOPascal_Unit* unit,
                                        const UnitParseInputs& inputs) {
    QS_ASSERT(unit != nullptr, kUnit);
    // The unit is turned into its stored forms on the calling thread, so a write done later in the
    // background does not need the unit itself.
    StoreUnitForms(fileName, delphiVersion, StoredFormsOf(*unit), inputs);
}

// Prepares everything that depends on the file or the clock, then writes the record at once or
// posts the write. With a background writer, returning does not mean the record is in the table.
void TQ4RDelphiUnitsDatabase::StoreUnitForms(const std::string& fileName, int delphiVersion, UnitStoredForms forms,
                                             const UnitParseInputs& inputs) {
    // What looks at the file is done here: a missing one raises now, and
    // the build file log of this thread is told.
    const std::int64_t sourceSeconds = SourceFileSecondsOrRaise(fileName);
    const std::int64_t parseSeconds = NowSeconds();
    std::string inputsText;
    // A stamp the caller took is kept: if the file changed after it was taken, LocateCurrent finds
    // the stamps unequal and refuses the record. Without one, the file is stamped now, on a copy,
    // since inputs is const.
    if (inputs.source) {
        inputsText = EncodeParseInputs(inputs);
    } else {
        UnitParseInputs stored = inputs;
        stored.source = SourceFileStamp(fileName);
        inputsText = EncodeParseInputs(stored);
    }
    if (!beside_) {
        WriteUnitRecord(fileName, delphiVersion, sourceSeconds, parseSeconds, inputsText, forms);
        return;
    }
    // The lambda owns its copies because the caller's arguments may be gone when it runs. It is
    // mutable so that WriteUnitRecord can move the blobs out of forms.
    beside_->Post([this, fileName, delphiVersion, sourceSeconds, parseSeconds, inputsText = std::move(inputsText),
                   forms = std::move(forms)]() mutable {
        WriteUnitRecord(fileName, delphiVersion, sourceSeconds, parseSeconds, inputsText, forms);
    });
}

// Replaces the record of this file and Delphi version, or appends one when there is none. The
// blobs in forms are moved out, so forms cannot be written a second time.
void TQ4RDelphiUnitsDatabase::WriteUnitRecord(const std::string& fileName, int delphiVersion,
                                              std::int64_t sourceSeconds, std::int64_t parseSeconds,
                                              const std::string& inputsText, UnitStoredForms& forms) {
    CacheTable& table = *dataset_.get();
    if (L0Dataset_Q4RLocateUnitAndDelphiVersion(&table, fileName, delphiVersion))
        table.Edit();
    else
        table.Append();
    try {
        SetUnitRecordSourceFields(table, fileName, sourceSeconds, parseSeconds);
        table.SetValue("DelphiVersion", TqsSqliteValue::Integer(delphiVersion));
        table.SetValue(kParseInputsField, TqsSqliteValue::Text(inputsText));
        table.SetValue("Interface", TqsSqliteValue::Blob(std::move(forms.withoutBodies)));
        // On an edited record the old bodies would otherwise remain beside the new interface.
        if (forms.bodies)
            table.SetValue("Implementation", TqsSqliteValue::Blob(std::move(*forms.bodies)));
        else
            table.BlobField("Implementation")->Clear();
        table.Post();
    } catch (...) {
        // Drops the half-filled edit or append, so that the table is not left in the middle of
        // one.
        table.Cancel();
        throw;
    }
    // Cuts a long run of stores into batches of kUnitsPerBatch records. Outside BeginStoring and
    // EndStoring nothing is counted and no batch is ended here.
    if (storing_ && ++storedInBatch_ >= kUnitsPerBatch) {
        table.EndBatch();
        table.BeginBatch();
        storedInBatch_ = 0;
    }
}

void TQ4RDelphiUnitsDatabase::BeginStoring() {
    StoresWritten();
    dataset_->BeginBatch();
    storing_ = true;
    storedInBatch_ = 0;
}

void TQ4RDelphiUnitsDatabase::BeginStoringBeside() {
    // The batch is opened and its counter reset before a writer exists, so no posted write can
    // come ahead of them.
    BeginStoring();
    beside_ = std::make_unique<UnitsStoredBeside>();
}

// Called at the start of operations on the table, so that a failed background store is raised to
// the caller. Does nothing when stores are written directly.
void TQ4RDelphiUnitsDatabase::StoresWritten() {
    if (beside_) beside_->RaiseFailure();
}

void TQ4RDelphiUnitsDatabase::BeginReading() {
    StoresWritten();
    OpenUnitTableIfInactive(dataset_.get());
    dataset_->BeginReading();
}

void TQ4RDelphiUnitsDatabase::EndReading() {
    // Called as a reading scope ends: a failure waits for the next call.
    if (beside_) beside_->Wait();
    dataset_->EndReading();
}

// Ends the batch and the storing state even when a background store failed, and raises that
// failure last.
void TQ4RDelphiUnitsDatabase::EndStoring() {
    std::exception_ptr failure;
    if (beside_) {
        failure = beside_->TakeFailure();
        // The writer goes before storing_ and the batch are touched, because WriteUnitRecord reads
        // storing_ and uses the same table.
        beside_.reset();
    }
    storing_ = false;
    dataset_->EndBatch();
    if (failure) std::rethrow_exception(failure);
}

std::unique_ptr<TOPascal_UnitImplementation> TQ4RDelphiUnitsDatabase::LoadImplementation(
    const std::string& fileName, int delphiVersion, IqsDelphiParserSettings& settings) {
    return ImplementationOfStoredForm(StoredImplementation(fileName, delphiVersion, settings));
}

// An empty result covers both a record that is not current and a current one without an
// implementation; a caller cannot tell them apart.
std::string TQ4RDelphiUnitsDatabase::StoredImplementation(const std::string& fileName, int delphiVersion,
                                                          IqsDelphiParserSettings& settings) {
    StoresWritten();
    if (!LocateCurrent(fileName, delphiVersion, settings, kImplementationOnly)) return {};
    // A null field is empty; a stored object never is.
    return dataset_->TakeBytes("Implementation");
}

std::unique_ptr<TOPascal_UnitImplementation> ImplementationOfStoredForm(std::string stored) {
    if (stored.empty()) return nullptr;
    MemoryStream stream(std::move(stored));
    return L1LoadObjectFromDelphiStream<TOPascal_UnitImplementation>(&stream);
}

// Separates two reasons for null: an empty form gives null with damaged false, a form that does
// not load gives null with damaged true.
std::unique_ptr<TOPascal_UnitImplementation> ImplementationOfStoredForm(std::string stored,
                                                                        IQ4RDelphiUnitsDatabase& cache,
                                                                        const std::string& unitName, bool& damaged) {
    damaged = false;
    if (stored.empty()) return nullptr;
    auto object = LoadRecordObject(std::move(stored), PersistentClassOf<TOPascal_UnitImplementation>,
                                   cache.CacheFileName(), unitName);
    damaged = object == nullptr;
    return std::unique_ptr<TOPascal_UnitImplementation>(static_cast<TOPascal_UnitImplementation*>(object.release()));
}

std::string TQ4RDelphiUnitsDatabase::CacheFileName() { return dataset_->FileName(); }

TDateTime TQ4RDelphiUnitsDatabase::GetParseDate(const std::string& fileName, int delphiVersion,
                                                IqsDelphiParserSettings& settings, bool& found) {
    StoresWritten();
    found = LocateCurrent(fileName, delphiVersion, settings, kNoBlob);
    // A current record without a date gives 0 with found still true, so callers must go by found
    // and not by the date.
    if (!found || dataset_->IsNull("ParseDate")) return 0;
    return CacheSecondsToDateTime(dataset_->AsInteger("ParseDate"));
}

IQ4RDelphiUnitsDatabase& GetDelphiUnitsDatabase() {
    // Created on the first call; should the constructor throw, the next call tries again.
    static const IntfPtr<TQ4RDelphiUnitsDatabase> database(new TQ4RDelphiUnitsDatabase(GetDatasetProviderList()));
    return *database;
}

}  // namespace vessaro
