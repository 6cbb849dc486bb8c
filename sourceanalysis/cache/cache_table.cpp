/*
 * Keeps one current record in memory over a SQLite table and moves it between the file and the
 * caller. A locate fills the record, Edit or Append opens it for SetValue, and Post writes it or,
 * in a batch, queues it in pending_ until WritePending sends the queue in one transaction.
 * Look-ups therefore search the file and the queue together. They may share a read transaction,
 * which has to end before a write begins. The vectors fieldNames_, record_ and notRead_ run in
 * parallel, index by index.
 */
#include "sourceanalysis/cache/cache_table.h"

#include <algorithm>
#include <utility>

#include "foundation/base/errors.h"
#include "foundation/files/build_file_log.h"
#include "foundation/files/file_names.h"
#include "foundation/files/files.h"
#include "foundation/logging/logger.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "CacheTable";
constexpr const char* kIdField = "ID";

// Bytes outside A to Z pass unchanged, whatever the locale, so accented letters match only in the
// same case.
char FoldAsciiCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Equal as SQLite's NOCASE compares: ASCII letters in either case.
bool SameTextNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldAsciiCase(a[i]) != FoldAsciiCase(b[i])) return false;
    return true;
}

// Ends the statement's run when its use ends, so that no read stays open
// between uses.
struct ResetWhenDone {
    SqliteStatement& statement;
    // Runs when a step throws as well, so a SELECT left halfway does not go on holding the file's
    // lock.
    ~ResetWhenDone() { statement.Reset(); }
};

}  // namespace

// A view of one field by name that holds no bytes itself. Each call goes to the record current at
// that moment, so one object serves record after record. Setting and clearing go through SetValue
// and so need Edit or Append first.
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

CacheTable::~CacheTable() {
    // Posts still queued are written while the database is open; quietly, because a destructor
    // must not throw.
    EndBatchQuietly();
    StopReading();
}

std::string CacheTable::Directory() const { return owner_ ? owner_->Directory : directory_; }

void CacheTable::SetDirectory(std::string directory) {
    QS_ASSERT(!Active(), kUnit);
    directory_ = std::move(directory);
}

void CacheTable::SetTableName(std::string fileName) {
    // The SQL takes its table name from here each time it is put together, so a change while open
    // would aim it at another table.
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
    // An open table keeps the mode it has: OpenReadOnly after Open changes nothing.
    if (Active()) return;
    NoteBuildFile(BuildFileUse::Cache, FileName());
    // Held locally until the table has been found and its columns listed. Active looks at
    // database_ alone, so a throw before the move leaves the table closed.
    auto database = std::make_unique<SqliteDatabase>(FileName(), mode);
    if (mode != SqliteOpenMode::ReadOnly) database->KeepAsCache();
    if (!database->TableExists(StoredTableName()))
        throw ECacheTableError("Cache table file " + FileName() + ": it holds no table " + StoredTableName());
    // LIMIT 0 returns no rows; the statement is asked only for its column names, whose order fixes
    // the field indexes until Close.
    SqliteStatement statement = database->Prepare("SELECT * FROM " + QuoteSqlName(StoredTableName()) + " LIMIT 0");
    fieldNames_.clear();
    for (int i = 0; i < statement.ColumnCount(); ++i) fieldNames_.push_back(statement.ColumnName(i));
    database_ = std::move(database);
    record_.assign(fieldNames_.size(), {});
    notRead_.assign(fieldNames_.size(), 0);
    hasRecord_ = false;
    state_ = CacheTableState::Browse;
}

void CacheTable::BeginBatch() {
    CheckActive();
    inBatch_ = true;
}

void CacheTable::EndBatch() {
    if (!inBatch_) return;
    // Cleared before the write, so that after a failure the batch is over and later posts go
    // straight to the file.
    inBatch_ = false;
    WritePending();
}

void CacheTable::BeginReading() {
    CheckActive();
    ++reading_;
}

void CacheTable::EndReading() {
    // Two nested BeginReading calls take reading_ to 2; the first EndReading leaves 1 and does
    // nothing more, the second reaches 0 and ends the transaction. A surplus call is ignored.
    if (reading_ > 0 && --reading_ == 0) {
        StopReading();
        // The pages read (a build reads every cached unit) would otherwise
        // count in the build's memory to its end.
        if (database_) database_->ReleaseCachedPages();
    }
}

void CacheTable::KeepReading() {
    // SQLite does not nest BEGIN, so a transaction that is already open is left as it is.
    if (reading_ == 0 || readTransaction_ || database_->InTransaction()) return;
    database_->Execute("BEGIN");
    readTransaction_ = true;
}

void CacheTable::StopReading() noexcept {
    if (!readTransaction_) return;
    readTransaction_ = false;
    // A read transaction commits nothing; one SQLite ended itself is gone.
    try {
        if (database_ && database_->InTransaction()) database_->Execute("COMMIT");
    } catch (const std::exception&) {
    }
}

void CacheTable::WritePending() {
    if (pending_.empty() || !database_) return;
    // The shared read must be closed first, as a write transaction cannot begin inside it.
    StopReading();
    // Taken out first: a failed write loses the batch (a cache holds
    // nothing that cannot be parsed again) but never writes it twice.
    const std::vector<PendingPost> posts = std::move(pending_);
    pending_.clear();
    // This index points into pending_, which is now empty, so it must not outlive the batch.
    const std::optional<size_t> current = std::exchange(currentPending_, std::nullopt);
    savedCurrentPending_.reset();
    const size_t idIndex = static_cast<size_t>(FieldIndex(kIdField));
    database_->BeginWrite();
    try {
        for (size_t i = 0; i < posts.size(); ++i) {
            const std::int64_t id = WriteRecord(posts[i].inserting, posts[i].record);
            // A new record learns its ID only here. With three posts and current at 2, only the
            // third hands its ID to the current record; without it a later Edit could not name its
            // row.
            if (current == i && posts[i].inserting) {
                record_[idIndex] = TqsSqliteValue::Integer(id);
                // An Edit may be open while the batch ends. Its saved copy needs the ID too, or
                // Cancel would bring back a record without one.
                if (state_ != CacheTableState::Browse && idIndex < savedRecord_.size())
                    savedRecord_[idIndex] = TqsSqliteValue::Integer(id);
            }
        }
        database_->Execute("COMMIT");
    } catch (...) {
        // A failure SQLite answers by rolling back leaves nothing to undo.
        if (database_->InTransaction()) database_->Execute("ROLLBACK");
        throw;
    }
    // A build's batch writes every unit it parsed; the pages it wrote would
    // stay in SQLite's cache for the rest of the build.
    database_->ReleaseCachedPages();
}

void CacheTable::EndBatchQuietly() noexcept {
    try {
        EndBatch();
    } catch (const std::exception& e) {
        // Building the message or logging it can throw as well, and an exception leaving a
        // noexcept function ends the program.
        try {
            Logger().LogUserWarning("Cache table " + FileName() + ": " + e.what());
        } catch (...) {
        }
    }
}

void CacheTable::Close() {
    // Comes first because the queued posts need the open database and the field names cleared
    // below.
    EndBatchQuietly();
    StopReading();
    reading_ = 0;
    pending_.clear();
    currentPending_.reset();
    savedCurrentPending_.reset();
    // Pointers handed out by BlobField end here; after reopening, they have to be asked for again.
    blobFields_.clear();
    statements_.clear();
    database_.reset();
    fieldNames_.clear();
    record_.clear();
    notRead_.clear();
    hasRecord_ = false;
    state_ = CacheTableState::Browse;
}

void CacheTable::CheckActive() const {
    if (!Active()) throw ECacheTableError("Cache table " + tableName_ + " is not open");
}

int CacheTable::FieldIndex(const std::string& field) const {
    // The match is exact, case included, although SQL itself ignores the case of column names.
    for (size_t i = 0; i < fieldNames_.size(); ++i)
        if (fieldNames_[i] == field) return static_cast<int>(i);
    throw ECacheTableError("Cache table " + tableName_ + " has no field " + field);
}

// Keyed by the SQL text, so a look-up with other fields left out, or without a version, gets its
// own statement. Asking for the same text again resets the statement, which ends a run still going
// on; two uses of one text must not overlap.
SqliteStatement& CacheTable::Statement(const std::string& sql) {
    std::unique_ptr<SqliteStatement>& statement = statements_[sql];
    if (!statement) statement = std::make_unique<SqliteStatement>(database_->Prepare(sql));
    statement->Reset();
    return *statement;
}

void CacheTable::LoadRecord(SqliteStatement& statement) {
    for (size_t i = 0; i < fieldNames_.size(); ++i) record_[i] = statement.Column(static_cast<int>(i));
}

// Tells whether a queued change has replaced this row of the file. The stored values no longer
// count then: a row whose Filename was changed in the batch must not be found under the old one.
bool CacheTable::PendingHides(std::int64_t id) const {
    const size_t idIndex = static_cast<size_t>(FieldIndex(kIdField));
    for (const PendingPost& post : pending_) {
        const TqsSqliteValue& postedId = post.record[idIndex];
        if (!post.inserting && postedId.kind == SqliteValueKind::Integer && postedId.integer == id) return true;
    }
    return false;
}

// Repeats in memory the WHERE clause of LocateUnitWithout; the two must change together. The kind
// checks keep SQL's rule that NULL equals nothing, even when the name sought is empty.
bool CacheTable::RecordMatches(const std::vector<TqsSqliteValue>& record, const std::string& unitName,
                               const std::string& fileName, std::optional<int> delphiVersion) const {
    const TqsSqliteValue& unit = record[static_cast<size_t>(FieldIndex("Unitname"))];
    const TqsSqliteValue& file = record[static_cast<size_t>(FieldIndex("Filename"))];
    if (unit.kind != SqliteValueKind::Text || !SameTextNoCase(unit.bytes, unitName)) return false;
    if (file.kind != SqliteValueKind::Text || file.bytes != fileName) return false;
    if (!delphiVersion) return true;
    const TqsSqliteValue& version = record[static_cast<size_t>(FieldIndex("DelphiVersion"))];
    return version.kind == SqliteValueKind::Integer && version.integer == *delphiVersion;
}

bool CacheTable::LocateUnit(const std::string& unitName, const std::string& fileName,
                               std::optional<int> delphiVersion) {
    return LocateUnitWithout(unitName, fileName, delphiVersion, {});
}

bool CacheTable::LocateUnitWithout(const std::string& unitName, const std::string& fileName,
                                   std::optional<int> delphiVersion, const std::vector<std::string>& leftOut) {
    CheckActive();
    // A locate replaces the current record and would lose the values of an open edit.
    QS_ASSERT(state_ == CacheTableState::Browse, kUnit);
    KeepReading();
    // A field left out is selected as NULL: the record keeps its shape, and
    // SQLite copies none of its bytes.
    std::vector<char> notRead(fieldNames_.size(), 0);
    // For the fields ID, Unitname and Content with Content left out, the list reads ID, Unitname,
    // NULL AS Content, so column i still belongs to fieldNames_[i]. A name in leftOut that the
    // table does not have is ignored.
    std::string columns = leftOut.empty() ? "*" : "";
    for (size_t i = 0; i < fieldNames_.size() && !leftOut.empty(); ++i) {
        if (!columns.empty()) columns += ", ";
        const bool left = std::find(leftOut.begin(), leftOut.end(), fieldNames_[i]) != leftOut.end();
        notRead[i] = left ? 1 : 0;
        columns += left ? "NULL AS " + QuoteSqlName(fieldNames_[i]) : QuoteSqlName(fieldNames_[i]);
    }
    std::string query = "SELECT " + columns + " FROM " +
                        QuoteSqlName(StoredTableName()) +
                        " WHERE \"Unitname\" = ?1 COLLATE NOCASE AND \"Filename\" = ?2";
    if (delphiVersion) query += " AND \"DelphiVersion\" = ?3";
    // A stored record that a post of the batch changes counts with its
    // posted values below, so the first stored one may be passed over.
    SqliteStatement& statement = Statement(query + " ORDER BY \"ID\"" + (pending_.empty() ? " LIMIT 1" : ""));
    const ResetWhenDone reset{statement};
    statement.BindText(1, unitName);
    statement.BindText(2, fileName);
    if (delphiVersion) statement.BindInteger(3, *delphiVersion);
    const size_t idIndex = static_cast<size_t>(FieldIndex(kIdField));
    hasRecord_ = false;
    currentPending_.reset();
    std::int64_t storedId = 0;
    while (statement.Step()) {
        storedId = statement.Column(static_cast<int>(idIndex)).integer;
        if (PendingHides(storedId)) continue;
        LoadRecord(statement);
        hasRecord_ = true;
        break;
    }
    // The batch's changed records keep their IDs; its new ones come after
    // every stored one.
    std::optional<size_t> found;
    // Picks the lowest ID across file and queue. Say the file gave row 7 and the queue holds a
    // matching change of row 4 and a matching new record: 4 is below 7, so the queued change wins,
    // and the new record is passed over because something else matched.
    for (size_t i = 0; i < pending_.size(); ++i) {
        const PendingPost& post = pending_[i];
        if (!RecordMatches(post.record, unitName, fileName, delphiVersion)) continue;
        if (post.inserting) {
            if (!found && !hasRecord_) found = i;
            continue;
        }
        const std::int64_t id = post.record[idIndex].integer;
        // When the file gave no row, a new record may have been taken already. A changed one
        // further along still replaces it, because it has an ID and the new one has none yet.
        const bool lower = !found || pending_[*found].inserting || id < pending_[*found].record[idIndex].integer;
        if (lower && (!hasRecord_ || id < storedId)) found = i;
    }
    if (found) {
        record_ = pending_[*found].record;
        currentPending_ = found;
        hasRecord_ = true;
        notRead_.assign(fieldNames_.size(), 0);
    } else if (!hasRecord_) {
        // After a miss the fields read as NULL, not as the values of the record found before.
        record_.assign(fieldNames_.size(), {});
        notRead_.assign(fieldNames_.size(), 0);
    } else {
        notRead_ = std::move(notRead);
    }
    return hasRecord_;
}

void CacheTable::Append() {
    CheckActive();
    QS_ASSERT(state_ == CacheTableState::Browse, kUnit);
    // These copies let Cancel return to the record that was current before the insert began.
    savedRecord_ = record_;
    savedNotRead_ = notRead_;
    savedHasRecord_ = hasRecord_;
    savedCurrentPending_ = std::exchange(currentPending_, std::nullopt);
    // The ID stays NULL until the file assigns one: in Post outside a batch, in WritePending
    // within one.
    record_.assign(fieldNames_.size(), {});
    notRead_.assign(fieldNames_.size(), 0);
    state_ = CacheTableState::Insert;
}

void CacheTable::Edit() {
    CheckActive();
    // After a miss there is nothing to edit, so a caller must check the result of the locate
    // first.
    QS_ASSERT(state_ == CacheTableState::Browse && hasRecord_, kUnit);
    // Posting writes every field back: the record must be whole.
    if (std::find(notRead_.begin(), notRead_.end(), 1) != notRead_.end())
        throw ECacheTableError("Cache table " + tableName_ + ": the current record was not read whole");
    savedRecord_ = record_;
    savedNotRead_ = notRead_;
    savedHasRecord_ = hasRecord_;
    savedCurrentPending_ = currentPending_;
    state_ = CacheTableState::Edit;
}

void CacheTable::Post() {
    CheckActive();
    QS_ASSERT(state_ != CacheTableState::Browse, kUnit);
    const bool inserting = state_ == CacheTableState::Insert;
    if (inBatch_) {
        // A record posted in this batch is changed where it waits.
        if (currentPending_ && !inserting) {
            // Only the values are replaced and the inserting flag stays, so a new record edited
            // again before the batch ends is still inserted, and just once, with its latest
            // values.
            pending_[*currentPending_].record = record_;
        } else {
            pending_.push_back({inserting, record_});
            currentPending_ = pending_.size() - 1;
        }
    } else {
        // Inside the shared read transaction the write would stay uncommitted until that
        // transaction ended.
        StopReading();
        const std::int64_t id = WriteRecord(inserting, record_);
        if (inserting) record_[static_cast<size_t>(FieldIndex(kIdField))] = TqsSqliteValue::Integer(id);
    }
    hasRecord_ = true;
    // Not reached when the write throws: the table is then still in Edit or Insert, and the caller
    // has to Cancel before the next locate.
    state_ = CacheTableState::Browse;
}

std::int64_t CacheTable::WriteRecord(bool inserting, const std::vector<TqsSqliteValue>& record) {
    const int idIndex = FieldIndex(kIdField);
    std::string columns, values, assignments;
    int parameter = 0;
    for (size_t i = 0; i < fieldNames_.size(); ++i) {
        // The ID is not among the written columns: an insert gets it from SQLite, and an update
        // uses it to pick the row. With fields ID, Unitname and Filename, the update sets Unitname
        // = ?1 and Filename = ?2 where ID = ?3.
        if (static_cast<int>(i) == idIndex) continue;
        const std::string name = QuoteSqlName(fieldNames_[i]);
        const std::string placeholder = "?" + std::to_string(++parameter);
        columns += (parameter > 1 ? ", " : "") + name;
        values += (parameter > 1 ? ", " : "") + placeholder;
        assignments += (parameter > 1 ? ", " : "") + name + " = " + placeholder;
    }
    const std::string table = QuoteSqlName(StoredTableName());
    SqliteStatement& statement = Statement(
        inserting ? "INSERT INTO " + table + " (" + columns + ") VALUES (" + values + ")"
                  : "UPDATE " + table + " SET " + assignments + " WHERE \"ID\" = ?" + std::to_string(parameter + 1));
    parameter = 0;
    // Must skip the same field and keep the same order as the loop above, or values land in the
    // wrong columns.
    for (size_t i = 0; i < fieldNames_.size(); ++i)
        if (static_cast<int>(i) != idIndex) statement.Bind(++parameter, record[i]);
    if (!inserting) statement.Bind(parameter + 1, record[static_cast<size_t>(idIndex)]);
    const ResetWhenDone reset{statement};
    statement.Run();
    return inserting ? database_->LastInsertRowId() : record[static_cast<size_t>(idIndex)].integer;
}

void CacheTable::Cancel() {
    // In Browse the saved copies may belong to an older record and must not be put back.
    if (state_ == CacheTableState::Browse) return;
    record_ = savedRecord_;
    notRead_ = savedNotRead_;
    hasRecord_ = savedHasRecord_;
    currentPending_ = savedCurrentPending_;
    state_ = CacheTableState::Browse;
}

// The reference points into record_, so it is good only until the record changes, as by SetValue,
// Cancel or the next locate.
const TqsSqliteValue& CacheTable::Value(const std::string& field) const {
    CheckActive();
    const size_t index = static_cast<size_t>(FieldIndex(field));
    // A field left out holds NULL in record_; raising keeps that from passing for a NULL stored in
    // the file.
    if (index < notRead_.size() && notRead_[index])
        throw ECacheTableError("Cache table " + tableName_ + ": field " + field + " of the current record was not read");
    return record_[index];
}

std::string CacheTable::TakeBytes(const std::string& field) {
    Value(field);  // raises for a field not read
    const size_t index = static_cast<size_t>(FieldIndex(field));
    std::string bytes = std::move(record_[index].bytes);
    record_[index] = {};
    // Besides stopping further reads, the mark makes a later Edit raise; its Post would otherwise
    // write NULL over the stored bytes.
    if (index < notRead_.size()) notRead_[index] = 1;
    return bytes;
}

std::string CacheTable::AsString(const std::string& field) const {
    const TqsSqliteValue& value = Value(field);
    return value.kind == SqliteValueKind::Integer ? std::to_string(value.integer) : value.bytes;
}

std::int64_t CacheTable::AsInteger(const std::string& field) const { return Value(field).integer; }

void CacheTable::SetValue(const std::string& field, TqsSqliteValue value) {
    CheckActive();
    QS_ASSERT(state_ != CacheTableState::Browse, kUnit);
    // Changes the copy in memory only; the file or the queue gets the value at Post.
    record_[static_cast<size_t>(FieldIndex(field))] = std::move(value);
}

IqsBlobField* CacheTable::BlobField(const std::string& field) {
    CheckActive();
    // Called for its exception, so an unknown name fails here and not at the first use of the
    // blob.
    FieldIndex(field);
    for (const auto& blob : blobFields_)
        if (blob->Field() == field) return blob.get();
    // Kept by pointer, so those handed out earlier stay good when the vector grows.
    blobFields_.push_back(std::make_unique<TBlobField>(*this, field));
    return blobFields_.back().get();
}

std::vector<std::vector<TqsSqliteValue>> CacheTable::ReadAllRecords() {
    CheckActive();
    // The batch itself stays open: posts made after this are queued again.
    WritePending();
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

void CacheTable::EmptyTable() {
    CheckActive();
    Cancel();
    // Dropped, not written: left in the queue, they would come back into the emptied table when
    // the batch ends.
    pending_.clear();
    currentPending_.reset();
    savedCurrentPending_.reset();
    StopReading();
    database_->BeginWrite();
    try {
        database_->Execute("DELETE FROM " + QuoteSqlName(StoredTableName()));
        database_->Execute("COMMIT");
    } catch (...) {
        if (database_->InTransaction()) database_->Execute("ROLLBACK");
        throw;
    }
    hasRecord_ = false;
    record_.assign(fieldNames_.size(), {});
    notRead_.assign(fieldNames_.size(), 0);
}

}  // namespace vessaro
