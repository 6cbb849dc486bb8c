// Records of the parsed-unit cache read on a connection of their own.

#include "sourceanalysis/units/clean_records_beside.h"

#include <utility>
#include <vector>

#include "foundation/files/deferred_file_log.h"
#include "foundation/files/file_names.h"
#include "sourceanalysis/cache/cache_table.h"
#include "sourceanalysis/units/delphi_units_database.h"

namespace vessaro {

namespace {

// The clean-unit look-up has no use for the bodies and doc comments.
const std::vector<std::string> kOnlyInterfaceBlob = {"Implementation", "DocComments"};

}  // namespace

std::optional<StoredCleanRecord> ReadCleanRecordOf(CacheTable& table, const std::string& fileName,
                                                   int delphiVersion) {
    if (!table.LocateUnitWithout(ExtractFileNameOnly(fileName), fileName, delphiVersion, kOnlyInterfaceBlob))
        return std::nullopt;
    StoredCleanRecord record;
    record.fileName = fileName;
    record.delphiVersion = delphiVersion;
    record.inputsText = table.AsString("ParseInputs");
    record.unitName = table.AsString("Unitname");
    if (!table.BlobField("Interface")->IsNull()) record.storedUnit = table.TakeBytes("Interface");
    record.tableFile = table.FileName();
    return record;
}

CleanRecordsReader::CleanRecordsReader(std::string directory, std::string tableName)
    : directory_(std::move(directory)), tableName_(std::move(tableName)) {}

CleanRecordsReader::~CleanRecordsReader() {
    if (table_) table_->EndReading();
}

std::optional<StoredCleanRecord> CleanRecordsReader::Read(const std::string& fileName, int delphiVersion) {
    if (!table_) {
        auto table = std::make_unique<CacheTable>();
        table->SetDirectory(directory_);
        table->SetTableName(tableName_);
        {
            // The cache's own connection notes its file as the build's
            // cache; this one would note it as an input.
            DeferredFileLog dropped;
            const BuildFileLogScope noting(dropped);
            table->OpenReadOnly();
        }
        table->BeginReading();
        table_ = std::move(table);
    }
    return ReadCleanRecordOf(*table_, fileName, delphiVersion);
}

}  // namespace vessaro
