#pragma once
// Reading the stored object of a cache record: a record that does not read is
// a cache miss, said once with the table's file and the unit, so the caller
// reads the unit again from its source and replaces the record.

#include <memory>
#include <string>

#include "foundation/persistence/persistent_object.h"

namespace vessaro {

class CacheTable;

// The object in the blob field of the current record; nullptr for a null
// field, and for one that does not read, after a user warning naming the
// table's file and the unit.
std::unique_ptr<TqsPersistentObject> LoadRecordObject(CacheTable& table, const std::string& field,
                                                      const PersistentClass& objectClass, const std::string& unitName);

// The warning LoadRecordObject gives for a stored object of the unit in the
// table file that did not read, with why.
void WarnOfDamagedRecord(const std::string& tableFile, const std::string& unitName, const std::string& problem);

// The same for bytes already taken from a record of the table file named.
std::unique_ptr<TqsPersistentObject> LoadRecordObject(std::string bytes, const PersistentClass& objectClass,
                                                      const std::string& tableFile, const std::string& unitName);

}  // namespace vessaro
