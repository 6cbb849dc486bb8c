#pragma once
// The records of the parsed-unit cache read on a connection of their own to
// the cache's file, so that a thread other than the cache's reads them while
// the cache's thread goes on (the project parse reads every unit's record).

#include <memory>
#include <optional>
#include <string>

namespace vessaro {

class CacheTable;
struct StoredCleanRecord;

// The record ReadCleanRecord gives, from the table.
std::optional<StoredCleanRecord> ReadCleanRecordOf(CacheTable& table, const std::string& fileName,
                                                   int delphiVersion);

// Reads what ReadCleanRecord would from the table file of the directory,
// opened for reading on the first Read, on the thread that reads: one
// thread at a time. The records read are those the file holds, in one read
// transaction from the first Read on.
class CleanRecordsReader {
public:
    CleanRecordsReader(std::string directory, std::string tableName);
    ~CleanRecordsReader();
    CleanRecordsReader(const CleanRecordsReader&) = delete;
    CleanRecordsReader& operator=(const CleanRecordsReader&) = delete;

    // Throws ECacheTableError when the file does not open or read.
    std::optional<StoredCleanRecord> Read(const std::string& fileName, int delphiVersion);

private:
    std::string directory_;
    std::string tableName_;
    std::unique_ptr<CacheTable> table_;
};

}  // namespace vessaro
