#pragma once
// Named providers of cache tables. A table provider creates its table file
// when it is missing and recreates it empty when the stored version is older
// than the provider's; the list hands out tables by provider name.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/base/guid.h"
#include "foundation/base/interface_strings.h"
#include "foundation/base/object.h"
#include "sourceanalysis/cache/cache_table.h"

namespace vessaro {

// A table handed out by a provider: one the provider keeps, or one made for
// the caller, which this handle then owns.
class ProvidedDataset {
public:
    ProvidedDataset() = default;
    static ProvidedDataset Kept(CacheTable* table);
    static ProvidedDataset Owned(std::unique_ptr<CacheTable> table);

    CacheTable* get() const { return table_; }
    CacheTable* operator->() const { return table_; }
    explicit operator bool() const { return table_ != nullptr; }
    bool OwnedByCaller() const { return owned_ != nullptr; }

private:
    CacheTable* table_ = nullptr;
    std::unique_ptr<CacheTable> owned_;
};

class IqsDatasetProvider : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{363CF433-6682-11D2-94D9-0080ADC83DCD}");
    virtual std::string GetName() = 0;
    // Empty when the provider has no table.
    virtual ProvidedDataset GetDataset(const std::string& parameter) = 0;
    virtual bool CallerOwnsDataset() = 0;
};

class IqsDatasetProviderList : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{363CF432-6682-11D2-94D9-0080ADC83DCD}");
    // The table of the provider registered under the name; empty when no
    // provider has that name.
    virtual ProvidedDataset GetDataset(const std::string& name, const std::string& parameter) = 0;
};

class IqsDatasetProviderRegistration : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{363CF434-6682-11D2-94D9-0080ADC83DCD}");
    // Under the provider's name.
    virtual void Register(IntfPtr<IqsDatasetProvider> provider) = 0;
};

class TqsSingleDatasetProviderBase : public TInterfacedObject, public IqsDatasetProvider {
public:
    explicit TqsSingleDatasetProviderBase(std::string name) : name_(std::move(name)) {}

    virtual std::string_view ClassName() const { return "TqsSingleDatasetProviderBase"; }
    std::string GetName() override { return name_; }
    ProvidedDataset GetDataset(const std::string& /*parameter*/) override { return {}; }
    bool CallerOwnsDataset() override { return false; }

private:
    std::string name_;
};

class TqsDatasetProviderList : public TInterfacedObject,
                               public IqsDatasetProviderList,
                               public IqsDatasetProviderRegistration {
public:
    ProvidedDataset GetDataset(const std::string& name, const std::string& parameter) override;
    void Register(IntfPtr<IqsDatasetProvider> provider) override;

private:
    TqsInterfaceStringlist providers_;
};

// A provider of table files of a version: creates a missing table and
// recreates an outdated one.
class TqsSqliteDatasetProviderBase : public TqsSingleDatasetProviderBase {
public:
    TqsSqliteDatasetProviderBase(std::string name, TableVersion version)
        : TqsSingleDatasetProviderBase(std::move(name)), version_(version) {}

    std::string_view ClassName() const override { return "TqsSqliteDatasetProviderBase"; }
    TableVersion Version() const { return version_; }

    // Inside the log task "Creating table: " + the table's file name: makes
    // the directory when missing, then the table file.
    virtual void CreateTable(const std::string& parameter);
    // Recreates the table when its stored major version is below the
    // provider's, or is the same and its minor version is below; true when
    // it did. A newer table is used as it is.
    virtual bool UpgradeIfOutdated(const std::string& parameter, CacheTable& table);
    virtual bool IsMajorOutdated(const std::string& parameter, std::uint16_t major);
    // The directory joined with the table name and ".dat".
    virtual std::string GetTableFileName(const std::string& parameter);
    virtual bool IsMinorOutdated(const std::string& parameter, std::uint16_t minor);
    virtual void MajorUpgrade(const std::string& parameter, CacheTable& table);
    virtual void MinorUpgrade(const std::string& parameter, CacheTable& table);
    virtual std::string GetDirectory() = 0;
    // Where the table file lives: the provider's directory unless the
    // table's database was given another.
    virtual std::string TableDirectory() { return GetDirectory(); }
    virtual std::string GetTableName(const std::string& parameter) = 0;
    // Replaces the file by an empty table of the provider's layout.
    virtual void CreateTableFile(const std::string& directory, const std::string& fileName);

private:
    TableVersion version_;
};

// A provider whose table and database live beyond the calls.
class TqsSqliteDatasetProvider : public TqsSqliteDatasetProviderBase {
public:
    using TqsSqliteDatasetProviderBase::TqsSqliteDatasetProviderBase;

    std::string_view ClassName() const override { return "TqsSqliteDatasetProvider"; }
    // Gives the database its directory when it has none, gives the table its
    // file name when it has none, then creates or upgrades the table file
    // and opens it. An open table is handed out as it is.
    ProvidedDataset GetDataset(const std::string& parameter) override;
    virtual CacheTable* InternalGetDataset();
    virtual CacheDatabase* InternalGetDatabase();
    std::string TableDirectory() override;

private:
    // Why an existing table file cannot be used (not a database, no table),
    // or "" when it can; then the connection that looked is handed back.
    static std::string DamageOf(CacheTable& table, std::unique_ptr<SqliteDatabase>& looked);
};

}  // namespace vessaro
