#pragma once
// The cache tables of the program and their providers: "BinaryUnitDoc",
// "DelphiUnit" and "MergedDoc" in the global cache directory of the
// settings, "MergedLibraries" in the external-libraries directory and one
// table per external library in its subdirectory "libs". Each carries the
// user version 2.0, but "DelphiUnit" and "BinaryUnitDoc", which carry their
// own (cache_table_definitions.h).

#include <string>

#include "foundation/base/environment.h"
#include "sourceanalysis/cache/dataset_providers.h"

namespace vessaro {

// The places and tables the providers hand out; they live as long as it.
class TdmCacheTables : public TObject {
public:
    TdmCacheTables();

    CacheDatabase dbGlobalCache{"dbGlobalCache"};
    CacheDatabase dbLocalCache{"dbLocalCache"};
    CacheDatabase dbMergedLibraries{"dbMergedLibraries"};
    CacheTable tblBinaryUnitDoc;
    CacheTable tblDelphiUnits;
    CacheTable tblExternalUnit;
    CacheTable tblMergedDoc;
    CacheTable tblMergedLibraries;
};

// The program's tables, made on first use.
TdmCacheTables& CacheTables();
// Called when a project closes; there is nothing to do.
void EnsureCacheTablesUnit();

// The tables of the global cache directory.
class TqsGlobalCacheTableProviderBase : public TqsSqliteDatasetProvider {
public:
    TqsGlobalCacheTableProviderBase(std::string name, TdmCacheTables& tables,
                                    TableVersion version = kCacheTablesVersion);

    std::string_view ClassName() const override { return "TqsGlobalCacheTableProviderBase"; }
    CacheDatabase* InternalGetDatabase() override { return &tables_.dbGlobalCache; }
    std::string GetDirectory() override;

protected:
    TdmCacheTables& tables_;
};

class TqsBinaryUnitDocsTableProvider : public TqsGlobalCacheTableProviderBase {
public:
    explicit TqsBinaryUnitDocsTableProvider(TdmCacheTables& tables, std::string name = "BinaryUnitDoc")
        : TqsGlobalCacheTableProviderBase(std::move(name), tables, kBinaryUnitDocTableVersion) {}

    std::string_view ClassName() const override { return "TqsBinaryUnitDocsTableProvider"; }
    CacheTable* InternalGetDataset() override { return &tables_.tblBinaryUnitDoc; }
    std::string GetTableName(const std::string& /*parameter*/) override { return "BinaryUnitDoc"; }
    // Logs the hint "Upgrading table with databasename: ..." first.
    void CreateTableFile(const std::string& directory, const std::string& fileName) override;
};

class TqsDelphiUnitsTableProvider : public TqsGlobalCacheTableProviderBase {
public:
    explicit TqsDelphiUnitsTableProvider(TdmCacheTables& tables, std::string name = "DelphiUnit")
        : TqsGlobalCacheTableProviderBase(std::move(name), tables, kDelphiUnitTableVersion) {}

    std::string_view ClassName() const override { return "TqsDelphiUnitsTableProvider"; }
    CacheTable* InternalGetDataset() override { return &tables_.tblDelphiUnits; }
    std::string GetTableName(const std::string& /*parameter*/) override { return "DelphiUnit"; }
    void CreateTableFile(const std::string& directory, const std::string& fileName) override;
};

class TqsMergedDocTableProvider : public TqsGlobalCacheTableProviderBase {
public:
    explicit TqsMergedDocTableProvider(TdmCacheTables& tables, std::string name = "MergedDoc")
        : TqsGlobalCacheTableProviderBase(std::move(name), tables) {}

    std::string_view ClassName() const override { return "TqsMergedDocTableProvider"; }
    CacheTable* InternalGetDataset() override { return &tables_.tblMergedDoc; }
    std::string GetTableName(const std::string& /*parameter*/) override { return "MergedDoc"; }
    void CreateTableFile(const std::string& directory, const std::string& fileName) override;
};

// A table the program no longer creates: a missing or outdated one raises.
class TqsMergedLibrariesTableProvider : public TqsSqliteDatasetProvider {
public:
    TqsMergedLibrariesTableProvider(TdmCacheTables& tables, std::string name = "MergedLibraries");

    std::string_view ClassName() const override { return "TqsMergedLibrariesTableProvider"; }
    CacheDatabase* InternalGetDatabase() override { return &tables_.dbMergedLibraries; }
    CacheTable* InternalGetDataset() override { return &tables_.tblMergedLibraries; }
    std::string GetDirectory() override;
    std::string GetTableName(const std::string& /*parameter*/) override { return "MergedLibraries"; }
    void CreateTable(const std::string& parameter) override;

private:
    TdmCacheTables& tables_;
};

// The table of one external library (the parameter), made for the caller.
// A library name that would leave the "libs" directory is refused.
class TqsExternalLibraryDatasetProvider : public TqsSqliteDatasetProviderBase {
public:
    explicit TqsExternalLibraryDatasetProvider(std::string name = "ExternalLibrary");

    std::string_view ClassName() const override { return "TqsExternalLibraryDatasetProvider"; }
    bool CallerOwnsDataset() override { return true; }
    ProvidedDataset GetDataset(const std::string& libraryName) override;
    std::string GetDirectory() override;
    std::string GetTableName(const std::string& libraryName) override { return libraryName; }
    void CreateTable(const std::string& parameter) override;
};

// A new list with the program's providers over the tables.
IntfPtr<TqsDatasetProviderList> CreateDatasetProviderList(TdmCacheTables& tables);
// The program's list over CacheTables(), made on first use.
IqsDatasetProviderList& GetDatasetProviderList();

// The environment property "DatasetProvider" hands out the provider list.
class TqsEnvironmentProperty_DatasetProvider : public TqsEnvironmentProperty {
public:
    using TqsEnvironmentProperty::TqsEnvironmentProperty;
    virtual IqsDatasetProviderList& GetDatasetProviderList() = 0;
};

class TqsEnvProp_DatasetProvider : public TqsEnvironmentProperty_DatasetProvider {
public:
    using TqsEnvironmentProperty_DatasetProvider::TqsEnvironmentProperty_DatasetProvider;
    IqsDatasetProviderList& GetDatasetProviderList() override { return vessaro::GetDatasetProviderList(); }
};

inline constexpr const char* kDatasetProviderProperty = "DatasetProvider";

// Adds the property to the environment once; a second call changes nothing.
void RegisterDatasetProviderProperty();

}  // namespace vessaro
