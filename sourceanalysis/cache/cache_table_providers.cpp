/*
 * Ties each cache table to its directory, layout and version, and gathers the providers in one
 * list that callers ask by name. Most providers hand out tables shared through TdmCacheTables,
 * while the external-library provider opens a new table for each request and gives it to the
 * caller. Providers with a layout create their files through CreateCacheTableFile; the two library
 * providers raise an error instead. The providers hold references to the tables, which must
 * therefore outlive them.
 */
#include "sourceanalysis/cache/cache_table_providers.h"

#include "foundation/base/errors.h"
#include "foundation/files/file_names.h"
#include "foundation/logging/logger.h"
#include "framework/properties/global_settings.h"

namespace vessaro {

namespace {

// Refuses names that would put the table file anywhere but in its directory.
void CheckLibraryName(const std::string& name) {
    // The explicit length 3 takes in the null character, at which a C string would end. A name
    // such as "a/b" is refused, since it would be read as a path.
    if (name.empty() || name == "." || name == ".." || name.find_first_of(std::string("/\\\0", 3)) != std::string::npos)
        throw Exception("Not a valid external library name: '" + name + "'.");
}

}  // namespace

// The tables keep the addresses of the databases. Those are declared first in the class, so they
// are constructed before the tables and destroyed after them.
TdmCacheTables::TdmCacheTables()
    : tblBinaryUnitDoc(&dbGlobalCache),
      tblDelphiUnits(&dbGlobalCache),
      tblExternalUnit(&dbGlobalCache),
      tblMergedDoc(&dbGlobalCache),
      tblMergedLibraries(&dbMergedLibraries) {}

TdmCacheTables& CacheTables() {
    static TdmCacheTables tables;
    return tables;
}

void EnsureCacheTablesUnit() {}

TqsGlobalCacheTableProviderBase::TqsGlobalCacheTableProviderBase(std::string name, TdmCacheTables& tables,
                                                                 TableVersion version)
    : TqsSqliteDatasetProvider(std::move(name), version), tables_(tables) {}

// Asks the settings at each call, so a changed cache directory is seen the next time.
std::string TqsGlobalCacheTableProviderBase::GetDirectory() { return VessaroSettings().GetGlobalCacheDir(); }

// The hint is logged before the file is touched and says "Upgrading" for a new file as well.
void TqsBinaryUnitDocsTableProvider::CreateTableFile(const std::string& directory, const std::string& fileName) {
    Logger().LogHint("Upgrading table with databasename: " + directory + " TableName: " + fileName +
                     " to version (" + std::to_string(Version().major) + ", " + std::to_string(Version().minor) +
                     ")");
    CreateCacheTableFile(JoinPath(directory, fileName), BinaryUnitDocTableDef(), Version());
}

void TqsDelphiUnitsTableProvider::CreateTableFile(const std::string& directory, const std::string& fileName) {
    CreateCacheTableFile(JoinPath(directory, fileName), DelphiUnitTableDef(), Version());
}

// Version() is 2.0 here, because the constructor leaves the base's default in place.
void TqsMergedDocTableProvider::CreateTableFile(const std::string& directory, const std::string& fileName) {
    CreateCacheTableFile(JoinPath(directory, fileName), MergedDocTableDef(), Version());
}

TqsMergedLibrariesTableProvider::TqsMergedLibrariesTableProvider(TdmCacheTables& tables, std::string name)
    : TqsSqliteDatasetProvider(std::move(name), kCacheTablesVersion), tables_(tables) {}

std::string TqsMergedLibrariesTableProvider::GetDirectory() { return VessaroSettings().GetExternalLibrariesDir(); }

// Raises before any file is touched, so a table that cannot be made again is not emptied by
// mistake.
void TqsMergedLibrariesTableProvider::CreateTable(const std::string& /*parameter*/) {
    RaiseInternalError("Not meant to be called anymore.", "TqsMergedLibrariesTableProvider.CreateTable");
}

TqsExternalLibraryDatasetProvider::TqsExternalLibraryDatasetProvider(std::string name)
    : TqsSqliteDatasetProviderBase(std::move(name), kCacheTablesVersion) {}

std::string TqsExternalLibraryDatasetProvider::GetDirectory() {
    return JoinPath(VessaroSettings().GetExternalLibrariesDir(), "libs");
}

ProvidedDataset TqsExternalLibraryDatasetProvider::GetDataset(const std::string& libraryName) {
    // Must come first, as the name becomes part of a file name: "Foo" leads to "Foo.dat" in the
    // "libs" directory.
    CheckLibraryName(libraryName);
    auto table = std::make_unique<CacheTable>();
    table->SetDirectory(GetDirectory());
    table->SetTableName(libraryName + ".dat");
    // CreateTable raises here, so Open below is reached only for a file that exists.
    if (table->Exists())
        UpgradeIfOutdated(libraryName, *table);
    else
        CreateTable(libraryName);
    table->Open();
    // Ownership passes to the caller. Until then the unique_ptr frees the table if a step above
    // throws.
    return ProvidedDataset::Owned(std::move(table));
}

void TqsExternalLibraryDatasetProvider::CreateTable(const std::string& /*parameter*/) {
    RaiseInternalError("Not meant to be called anymore.", "TqsExternalLibraryDatasetProvider.CreateTable");
}

IntfPtr<TqsDatasetProviderList> CreateDatasetProviderList(TdmCacheTables& tables) {
    IntfPtr<TqsDatasetProviderList> list(new TqsDatasetProviderList);
    list->Register(IntfPtr<IqsDatasetProvider>(new TqsBinaryUnitDocsTableProvider(tables)));
    list->Register(IntfPtr<IqsDatasetProvider>(new TqsDelphiUnitsTableProvider(tables)));
    list->Register(IntfPtr<IqsDatasetProvider>(new TqsMergedDocTableProvider(tables)));
    list->Register(IntfPtr<IqsDatasetProvider>(new TqsDelphiUnitsTableProvider(tables, "ExternalUnit")));
    list->Register(IntfPtr<IqsDatasetProvider>(new TqsMergedLibrariesTableProvider(tables)));
    list->Register(IntfPtr<IqsDatasetProvider>(new TqsExternalLibraryDatasetProvider));
    return list;
}

// CacheTables() is finished while the list is still being built. Statics are destroyed in reverse
// order, so the list goes before the tables its providers refer to.
IqsDatasetProviderList& GetDatasetProviderList() {
    static const IntfPtr<TqsDatasetProviderList> list = CreateDatasetProviderList(CacheTables());
    return *list;
}

void RegisterDatasetProviderProperty() {
    Environment().GetOrCreate(kDatasetProviderProperty, EnvironmentPropertyClass<TqsEnvProp_DatasetProvider>());
}

}  // namespace vessaro
