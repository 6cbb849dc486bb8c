#pragma once
// One cache table: a database file that holds one table of the same name,
// with a current record that is read, edited and posted as a whole. The
// file lives in the directory of the table's database (or its own directory
// when it has none); its name is the table name with ".dat".

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/base/object.h"
#include "foundation/persistence/filer.h"
#include "platform/sqlite_table.h"
#include "sourceanalysis/cache/cache_table_definitions.h"
#include "sourceanalysis/cache/unit_cache_lookup.h"

namespace vessaro {

// A named place of tables: its directory is set on first use.
class CacheDatabase : public TObject {
public:
    explicit CacheDatabase(std::string name) : DatabaseName(std::move(name)) {}

    std::string DatabaseName;
    std::string Directory;
};

enum class CacheTableState : std::uint8_t { Browse, Edit, Insert };

class CacheTable : public TObject, public UnitCacheTable {
public:
    // The table reads its directory from the database, which must outlive it.
    explicit CacheTable(CacheDatabase* database = nullptr);
    ~CacheTable() override;

    std::string Directory() const;
    // Only while inactive.
    void SetDirectory(std::string directory);
    const std::string& TableName() const { return tableName_; }
    void SetTableName(std::string fileName);
    // The directory joined with the table name.
    std::string FileName() const;
    // The table inside the file: the table name without ".dat".
    std::string StoredTableName() const;
    bool Exists() const;
    // The stored version of an existing file.
    TableVersion UserVersion();

    bool Active() const override { return database_ != nullptr; }
    // Raises ECacheTableError when the file or its table is missing.
    void Open() override;
    // For looking only: posting raises.
    void OpenReadOnly();
    // Drops an unposted edit; ends a batch.
    void Close();

    // Posts between BeginBatch and EndBatch are kept by the table and reach
    // the file together in one short transaction when the batch ends: a run
    // of records costs one write to the disk instead of one each, and the
    // file is locked against other writers only while they are written,
    // never while the caller works between posts. The table finds them at
    // once; other connections after EndBatch. An open table only; closing
    // the table ends the batch too.
    void BeginBatch();
    void EndBatch();

    // Look-ups between BeginReading and EndReading (counted: they nest)
    // share one read transaction rather than taking and dropping the file's
    // lock and looking for its journal each: a build looks up hundreds of
    // units in a row. Writing (a batch, a post outside one, emptying the
    // table) ends the transaction first, so other connections only wait
    // while the reads run; the next look-up begins another.
    void BeginReading();
    void EndReading();

    // Matches Unitname ignoring case (ASCII letters, as SQLite's NOCASE),
    // Filename exactly and, when given, DelphiVersion; the lowest ID wins,
    // and a record posted in the batch but not yet written counts with its
    // posted values (a new one after every written one).
    bool LocateUnit(const std::string& unitName, const std::string& fileName,
                    std::optional<int> delphiVersion) override;
    // The same, without reading the fields named (blobs the caller has no
    // use for this time): reading one of them then, or editing the record,
    // raises ECacheTableError. A record posted in the batch is whole.
    bool LocateUnitWithout(const std::string& unitName, const std::string& fileName,
                           std::optional<int> delphiVersion, const std::vector<std::string>& leftOut);
    bool HasRecord() const { return hasRecord_; }
    CacheTableState State() const { return state_; }
    // A new empty record (posted with a new ID).
    void Append();
    // Changes to the current record.
    void Edit();
    void Post();
    void Cancel();

    // Fields of the current record by name (as stored); an unknown name
    // raises ECacheTableError. Setting needs Append or Edit first.
    const std::vector<std::string>& FieldNames() const { return fieldNames_; }
    const TqsSqliteValue& Value(const std::string& field) const;
    // The bytes of the field, moved out of the current record: the field
    // then counts as not read (see LocateUnitWithout).
    std::string TakeBytes(const std::string& field);
    bool IsNull(const std::string& field) const { return Value(field).IsNull(); }
    std::string AsString(const std::string& field) const;
    std::int64_t AsInteger(const std::string& field) const;
    void SetValue(const std::string& field, TqsSqliteValue value);
    // The blob field of the current record; valid while the table lives.
    IqsBlobField* BlobField(const std::string& field);

    // Every record in ID order, each as its values in field order; the
    // posts of a batch are written first.
    std::vector<std::vector<TqsSqliteValue>> ReadAllRecords();
    // Deletes every record, those posted in a batch too; an unposted edit
    // is dropped and there is no current record after.
    void EmptyTable();

private:
    class TBlobField;

    // A post of the batch not yet written: a new record, or the changed
    // record of its ID.
    struct PendingPost {
        bool inserting = false;
        std::vector<TqsSqliteValue> record;
    };

    void OpenWith(SqliteOpenMode mode);
    // Ends the batch, logging a failure (when closing, or after an error).
    void EndBatchQuietly() noexcept;
    void CheckActive() const;
    int FieldIndex(const std::string& field) const;
    void LoadRecord(SqliteStatement& statement);
    // The statement of the text, prepared once while the table is open and
    // ready to take its values.
    SqliteStatement& Statement(const std::string& sql);
    // Inserts or updates the record in the file; the ID it has there.
    std::int64_t WriteRecord(bool inserting, const std::vector<TqsSqliteValue>& record);
    // Writes the batch's posts in one transaction (none: nothing).
    void WritePending();
    // The read transaction of BeginReading, begun for a look-up or ended
    // before a write.
    void KeepReading();
    void StopReading() noexcept;
    bool PendingHides(std::int64_t id) const;
    bool RecordMatches(const std::vector<TqsSqliteValue>& record, const std::string& unitName,
                       const std::string& fileName, std::optional<int> delphiVersion) const;

    CacheDatabase* owner_;
    std::string directory_;
    std::string tableName_;
    std::unique_ptr<SqliteDatabase> database_;
    std::vector<std::string> fieldNames_;
    std::vector<TqsSqliteValue> record_;
    // Per field: not read by the locate that made the record current.
    std::vector<char> notRead_;
    bool hasRecord_ = false;
    CacheTableState state_ = CacheTableState::Browse;
    bool inBatch_ = false;
    int reading_ = 0;
    bool readTransaction_ = false;
    std::vector<PendingPost> pending_;
    // The post of the batch that holds the current record, if any.
    std::optional<size_t> currentPending_;
    std::vector<TqsSqliteValue> savedRecord_;
    std::vector<char> savedNotRead_;
    bool savedHasRecord_ = false;
    std::optional<size_t> savedCurrentPending_;
    std::vector<std::unique_ptr<TBlobField>> blobFields_;
    // Finalized before the database closes (declared after it).
    std::map<std::string, std::unique_ptr<SqliteStatement>> statements_;
};

}  // namespace vessaro
