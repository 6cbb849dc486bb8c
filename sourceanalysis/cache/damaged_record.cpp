// A cache record whose stored object does not read: one warning, then a miss.
#include "sourceanalysis/cache/damaged_record.h"

#include <utility>

#include "foundation/logging/logger.h"
#include "foundation/persistence/filer.h"
#include "sourceanalysis/cache/cache_table.h"

namespace vessaro {

// Only words the message: the caller decides that a load failed and still has to return the miss
// itself.
void WarnOfDamagedRecord(const std::string& tableFile, const std::string& unitName, const std::string& problem) {
    Logger().LogUserWarning("The cache table " + tableFile + " holds a damaged record of the unit " + unitName +
                            "; the unit is read again from its source and the record replaced (" + problem + ")");
}

// Both overloads end here, so the warning is given in one place and a caller that gets nullptr
// need not warn again. The bytes are moved into the loader and are gone afterwards, even when the
// load fails.
std::unique_ptr<TqsPersistentObject> LoadRecordObject(std::string bytes, const PersistentClass& objectClass,
                                                      const std::string& tableFile, const std::string& unitName) {
    std::string problem;
    std::unique_ptr<TqsPersistentObject> object = L1TryLoadObjectFromBytes(objectClass, std::move(bytes), problem);
    if (!object) WarnOfDamagedRecord(tableFile, unitName, problem);
    return object;
}

std::unique_ptr<TqsPersistentObject> LoadRecordObject(CacheTable& table, const std::string& field,
                                                      const PersistentClass& objectClass, const std::string& unitName) {
    IqsBlobField* blob = table.BlobField(field);
    // A null field is a plain miss, not damage, so it returns before the load and no warning is
    // logged.
    if (blob->IsNull()) return nullptr;
    return LoadRecordObject(blob->GetBytes(), objectClass, table.FileName(), unitName);
}

}  // namespace vessaro
