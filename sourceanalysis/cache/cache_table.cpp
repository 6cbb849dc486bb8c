#include "sourceanalysis/cache/cache_table.h"

#include "foundation/base/errors.h"
#include "foundation/files/build_file_log.h"
#include "foundation/files/file_names.h"
#include "foundation/files/files.h"
#include "foundation/logging/logger.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "CacheTable";
constexpr const char* kIdField = "ID";

}  // namespace

class CacheTable::TBlobField : public IqsBlobField {
public:
    TBlobField(CacheTable& table, std::string field) : table_(table), field_(std::move(field)) {}

    const std::string& Field() const { return field_; }
    bool IsNull() const override { return table_.IsNull(field_); }
    void Clear() override { table_.SetValue(field_, {}); }
    std::string GetBytes() const override { return table_.Value(field_).bytes; }
    void SetBytes(std::string_view bytes) override {
        table_.SetValue(field_, TqsSqliteValue::Blob(std::string(bytes)));
    }

private:
    CacheTable& table_;
    std::string field_;
};

CacheTable::CacheTable(CacheDatabase* database) : owner_(database) {}

CacheTable::~CacheTable() { EndBatchQuietly(); }

std::string CacheTable::Directory() const { return owner_ ? owner_->Directory : directory_; }

void CacheTable::SetDirectory(std::string directory) {
    QS_ASSERT(!Active(), kUnit);
    directory_ = std::move(directory);
}

void CacheTable::SetTableName(std::string fileName) {
    QS_ASSERT(!Active(), kUnit);
    tableName_ = std::move(fileName);
}

std::string CacheTable::FileName() const { return JoinPath(Directory(), tableName_); }

std::string CacheTable::StoredTableName() const { return ChangeFileExt(tableName_, ""); }

bool CacheTable::Exists() const {
    if (!tableName_.empty()) NoteBuildFile(BuildFileUse::Cache, FileName());
    return !tableName_.empty() && FileExists(FileName());
}

TableVersion CacheTable::UserVersion() {
    if (database_) return TableVersion::Decode(database_->UserVersion());
    NoteBuildFile(BuildFileUse::Cache, FileName());
    SqliteDatabase database(FileName(), SqliteOpenMode::ReadOnly);
    return TableVersion::Decode(database.UserVersion());
}

void CacheTable::Open() { OpenWith(SqliteOpenMode::ReadWrite); }

void CacheTable::OpenReadOnly() { OpenWith(SqliteOpenMode::ReadOnly); }

void CacheTable::OpenWith(SqliteOpenMode mode) {
    if (Active()) return;
    NoteBuildFile(BuildFileUse::Cache, FileName());
    auto database = std::make_unique<SqliteDatabase>(FileName(), mode);
    if (!database->TableExists(StoredTableName()))
        throw ECacheTableError("Cache table file " + FileName() + ": it holds no table " + StoredTableName());
    SqliteStatement statement = database->Prepare("SELECT * FROM " + QuoteSqlName(StoredTableName()) + " LIMIT 0");
    fieldNames_.clear();
    for (int i = 0; i < statement.ColumnCount(); ++i) fieldNames_.push_back(statement.ColumnName(i));
    database_ = std::move(database);
    record_.assign(fieldNames_.size(), {});
    hasRecord_ = false;
    state_ = CacheTableState::Browse;
}

void CacheTable::BeginBatch() {
    CheckActive();
    if (inBatch_) return;
    database_->Execute("BEGIN");
    inBatch_ = true;
}

void CacheTable::EndBatch() {
    if (!inBatch_) return;
    inBatch_ = false;
    // A failure SQLite answers by rolling back leaves nothing to commit.
    if (!database_ || !database_->InTransaction()) return;
    try {
        database_->Execute("COMMIT");
    } catch (const ECacheTableError&) {
        if (database_->InTransaction()) database_->Execute("ROLLBACK");
        throw;
    }
}

void CacheTable::EndBatchQuietly() noexcept {
    try {
        EndBatch();
    } catch (const std::exception& e) {
        try {
            Logger().LogUserWarning("Cache table " + FileName() + ": " + e.what());
        } catch (...) {
        }
    }
}

void CacheTable::Close() {
    EndBatchQuietly();
    blobFields_.clear();
    database_.reset();
    fieldNames_.clear();
    record_.clear();
    hasRecord_ = false;
    state_ = CacheTableState::Browse;
}

void CacheTable::CheckActive() const {
    if (!Active()) throw ECacheTableError("Cache table " + tableName_ + " is not open");
}

int CacheTable::FieldIndex(const std::string& field) const {
    for (size_t i = 0; i < fieldNames_.size(); ++i)
        if (fieldNames_[i] == field) return static_cast<int>(i);
    throw ECacheTableError("Cache table " + tableName_ + " has no field " + field);
}

void CacheTable::LoadRecord(SqliteStatement& statement) {
    for (size_t i = 0; i < fieldNames_.size(); ++i) record_[i] = statement.Column(static_cast<int>(i));
}

bool CacheTable::LocateUnit(const std::string& unitName, const std::string& fileName,
                               std::optional<int> delphiVersion) {
    CheckActive();
    QS_ASSERT(state_ == CacheTableState::Browse, kUnit);
    std::string query = "SELECT * FROM " + QuoteSqlName(StoredTableName()) +
                        " WHERE \"Unitname\" = ?1 COLLATE NOCASE AND \"Filename\" = ?2";
    if (delphiVersion) query += " AND \"DelphiVersion\" = ?3";
    SqliteStatement statement = database_->Prepare(query + " ORDER BY \"ID\" LIMIT 1");
    statement.BindText(1, unitName);
    statement.BindText(2, fileName);
    if (delphiVersion) statement.BindInteger(3, *delphiVersion);
    hasRecord_ = statement.Step();
    if (hasRecord_)
        LoadRecord(statement);
    else
        record_.assign(fieldNames_.size(), {});
    return hasRecord_;
}

void CacheTable::Append() {
    CheckActive();
    QS_ASSERT(state_ == CacheTableState::Browse, kUnit);
    savedRecord_ = record_;
    savedHasRecord_ = hasRecord_;
    record_.assign(fieldNames_.size(), {});
    state_ = CacheTableState::Insert;
}

void CacheTable::Edit() {
    CheckActive();
    QS_ASSERT(state_ == CacheTableState::Browse && hasRecord_, kUnit);
    savedRecord_ = record_;
    savedHasRecord_ = hasRecord_;
    state_ = CacheTableState::Edit;
}

void CacheTable::Post() {
    CheckActive();
    QS_ASSERT(state_ != CacheTableState::Browse, kUnit);
    const int idIndex = FieldIndex(kIdField);
    std::string columns, values, assignments;
    int parameter = 0;
    for (size_t i = 0; i < fieldNames_.size(); ++i) {
        if (static_cast<int>(i) == idIndex) continue;
        const std::string name = QuoteSqlName(fieldNames_[i]);
        const std::string placeholder = "?" + std::to_string(++parameter);
        columns += (parameter > 1 ? ", " : "") + name;
        values += (parameter > 1 ? ", " : "") + placeholder;
        assignments += (parameter > 1 ? ", " : "") + name + " = " + placeholder;
    }
    const std::string table = QuoteSqlName(StoredTableName());
    const bool inserting = state_ == CacheTableState::Insert;
    SqliteStatement statement = database_->Prepare(
        inserting ? "INSERT INTO " + table + " (" + columns + ") VALUES (" + values + ")"
                  : "UPDATE " + table + " SET " + assignments + " WHERE \"ID\" = ?" + std::to_string(parameter + 1));
    parameter = 0;
    for (size_t i = 0; i < fieldNames_.size(); ++i)
        if (static_cast<int>(i) != idIndex) statement.Bind(++parameter, record_[i]);
    if (!inserting) statement.Bind(parameter + 1, record_[static_cast<size_t>(idIndex)]);
    statement.Run();
    if (inserting) record_[static_cast<size_t>(idIndex)] = TqsSqliteValue::Integer(database_->LastInsertRowId());
    hasRecord_ = true;
    state_ = CacheTableState::Browse;
}

void CacheTable::Cancel() {
    if (state_ == CacheTableState::Browse) return;
    record_ = savedRecord_;
    hasRecord_ = savedHasRecord_;
    state_ = CacheTableState::Browse;
}

const TqsSqliteValue& CacheTable::Value(const std::string& field) const {
    CheckActive();
    return record_[static_cast<size_t>(FieldIndex(field))];
}

std::string CacheTable::AsString(const std::string& field) const {
    const TqsSqliteValue& value = Value(field);
    return value.kind == SqliteValueKind::Integer ? std::to_string(value.integer) : value.bytes;
}

std::int64_t CacheTable::AsInteger(const std::string& field) const { return Value(field).integer; }

void CacheTable::SetValue(const std::string& field, TqsSqliteValue value) {
    CheckActive();
    QS_ASSERT(state_ != CacheTableState::Browse, kUnit);
    record_[static_cast<size_t>(FieldIndex(field))] = std::move(value);
}

IqsBlobField* CacheTable::BlobField(const std::string& field) {
    CheckActive();
    FieldIndex(field);
    for (const auto& blob : blobFields_)
        if (blob->Field() == field) return blob.get();
    blobFields_.push_back(std::make_unique<TBlobField>(*this, field));
    return blobFields_.back().get();
}

std::vector<std::vector<TqsSqliteValue>> CacheTable::ReadAllRecords() {
    CheckActive();
    std::vector<std::vector<TqsSqliteValue>> records;
    SqliteStatement statement =
        database_->Prepare("SELECT * FROM " + QuoteSqlName(StoredTableName()) + " ORDER BY rowid");
    while (statement.Step()) {
        std::vector<TqsSqliteValue> record;
        for (size_t i = 0; i < fieldNames_.size(); ++i) record.push_back(statement.Column(static_cast<int>(i)));
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace vessaro
