#include "sourceanalysis/cache/dataset_providers.h"

#include "foundation/base/errors.h"
#include "foundation/files/build_file_log.h"
#include "foundation/files/file_names.h"
#include "foundation/files/files.h"
#include "foundation/logging/logger.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "DatasetProviders";

// Runs the work inside a log task, marked succeeded when it completes.
template <class Work>
void InLogTask(const std::string& task, Work&& work) {
    Logger().BeginTask(task);
    try {
        work();
    } catch (...) {
        Logger().EndTask();
        throw;
    }
    Logger().TaskSucceeded();
    Logger().EndTask();
}

}  // namespace

ProvidedDataset ProvidedDataset::Kept(CacheTable* table) {
    ProvidedDataset dataset;
    dataset.table_ = table;
    return dataset;
}

ProvidedDataset ProvidedDataset::Owned(std::unique_ptr<CacheTable> table) {
    ProvidedDataset dataset;
    dataset.table_ = table.get();
    dataset.owned_ = std::move(table);
    return dataset;
}

ProvidedDataset TqsDatasetProviderList::GetDataset(const std::string& name, const std::string& parameter) {
    const IntfPtr<IqsDatasetProvider> provider = Supports<IqsDatasetProvider>(providers_.InterfaceOf(name).get());
    return provider ? provider->GetDataset(parameter) : ProvidedDataset();
}

void TqsDatasetProviderList::Register(IntfPtr<IqsDatasetProvider> provider) {
    QS_ASSERT(provider, kUnit);
    providers_.AddWithInterface(provider->GetName(), IntfPtr<IInterface>(provider.get()));
}

void TqsSqliteDatasetProviderBase::CreateTable(const std::string& parameter) {
    InLogTask("Creating table: " + GetTableFileName(parameter), [&] {
        const std::string directory = TableDirectory();
        L1CreateDirectoryIfNotExists(directory, false, "");
        CreateTableFile(directory, GetTableName(parameter) + ".dat");
    });
}

bool TqsSqliteDatasetProviderBase::UpgradeIfOutdated(const std::string& parameter, CacheTable& table) {
    const TableVersion stored = table.UserVersion();
    if (IsMajorOutdated(parameter, stored.major)) {
        MajorUpgrade(parameter, table);
        return true;
    }
    // A table of a newer major version is newer whatever its minor number.
    if (stored.major == version_.major && IsMinorOutdated(parameter, stored.minor)) {
        MinorUpgrade(parameter, table);
        return true;
    }
    return false;
}

bool TqsSqliteDatasetProviderBase::IsMajorOutdated(const std::string& /*parameter*/, std::uint16_t major) {
    return major < version_.major;
}

bool TqsSqliteDatasetProviderBase::IsMinorOutdated(const std::string& /*parameter*/, std::uint16_t minor) {
    return minor < version_.minor;
}

std::string TqsSqliteDatasetProviderBase::GetTableFileName(const std::string& parameter) {
    return JoinPath(TableDirectory(), GetTableName(parameter) + ".dat");
}

void TqsSqliteDatasetProviderBase::MajorUpgrade(const std::string& parameter, CacheTable& /*table*/) {
    InLogTask("Major upgrade (recreating) of table: " + GetTableFileName(parameter),
              [&] { CreateTable(parameter); });
}

void TqsSqliteDatasetProviderBase::MinorUpgrade(const std::string& parameter, CacheTable& /*table*/) {
    InLogTask("Minor upgrade of table (at the moment recreating): " + GetTableFileName(parameter),
              [&] { CreateTable(parameter); });
}

void TqsSqliteDatasetProviderBase::CreateTableFile(const std::string& /*directory*/, const std::string& /*fileName*/) {
    RaiseClassNotComplete(std::string(ClassName()), "CreateTableFile");
}

ProvidedDataset TqsSqliteDatasetProvider::GetDataset(const std::string& parameter) {
    CacheDatabase* database = InternalGetDatabase();
    if (!database)
        RaiseUnexpectedError(std::string(ClassName()) + ".MakeSureDatabaseHasCorrectDirectory",
                             "Call to InternalGetDatabase returned nil.");
    if (database->Directory.empty()) database->Directory = GetDirectory();

    CacheTable* table = InternalGetDataset();
    if (!table) RaiseUnknownError(std::string(ClassName()) + ".GetDataset", "InternalGetDataset returned nil!");
    if (table->TableName().empty()) {
        table->Close();
        table->SetTableName(GetTableName(parameter) + ".dat");
    }
    if (table->Active()) return ProvidedDataset::Kept(table);
    // The connection that looked for damage stays open until the table's
    // own is: while one is open, the next connections share the index of
    // the file's write-ahead log instead of each rebuilding it by reading
    // the whole log (a log of a few MB costs each opening milliseconds).
    std::unique_ptr<SqliteDatabase> looked;
    if (!table->Exists()) {
        CreateTable(parameter);
    } else if (const std::string damage = DamageOf(*table, looked); !damage.empty()) {
        // A cache holds nothing that cannot be parsed again: a damaged file is
        // made anew rather than failing every later build.
        Logger().LogUserWarning("The cache table " + table->FileName() + " is damaged and is made anew: " + damage);
        CreateTable(parameter);
    } else {
        // A file made anew replaces the one the connection looked at.
        const TableVersion stored = TableVersion::Decode(looked->UserVersion());
        if (IsMajorOutdated(parameter, stored.major) || IsMinorOutdated(parameter, stored.minor)) looked.reset();
        UpgradeIfOutdated(parameter, *table);
    }
    table->Open();
    return ProvidedDataset::Kept(table);
}

std::string TqsSqliteDatasetProvider::DamageOf(CacheTable& table, std::unique_ptr<SqliteDatabase>& looked) {
    try {
        // One opening for both looks, noted as the table's version read is
        // (each opening of the file costs a build a millisecond or two).
        NoteBuildFile(BuildFileUse::Cache, table.FileName());
        auto database = std::make_unique<SqliteDatabase>(table.FileName(), SqliteOpenMode::ReadOnly);
        database->UserVersion();
        if (!database->TableExists(table.StoredTableName())) return "it holds no table " + table.StoredTableName();
        looked = std::move(database);
    } catch (const ECacheTableError& error) {
        if (!error.Damaged()) throw;
        return error.Message();
    }
    return {};
}

std::string TqsSqliteDatasetProvider::TableDirectory() {
    CacheDatabase* database = InternalGetDatabase();
    return database && !database->Directory.empty() ? database->Directory : GetDirectory();
}

CacheTable* TqsSqliteDatasetProvider::InternalGetDataset() {
    RaiseClassNotComplete(std::string(ClassName()), "InternalGetDataset");
}

CacheDatabase* TqsSqliteDatasetProvider::InternalGetDatabase() {
    RaiseClassNotComplete(std::string(ClassName()), "InternalGetDatabase");
}

}  // namespace vessaro
