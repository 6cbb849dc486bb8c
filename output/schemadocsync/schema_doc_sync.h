#pragma once
// Synchronising a schema-doc entry's documentation file with its database:
// the driver reads the tables, the user selects them (the installed table
// selector), the documentation takes them in, the old file is backed up and
// the merged one saved. A driver error or a cancelled selection writes
// nothing.

#include <string>

namespace vessaro {

class IQ4XComponent;
class IQ4XTypedProperties;
class IqsQ4RDBDriver;
class TQ4R_DBSchemaDoc;

// What a synchronisation wrote; empty names for what it did not.
struct TDBSchemaDocSyncFiles {
    std::string BackupFileName;
    std::string SavedFileName;
};

// The entry's documentation file through the driver the component makes,
// with the entry's driver properties. True when the file was saved; the
// success box only with showDialogs; files (may be nil) learns what was
// written. Without the "QSDatabaseSchemaDoc" schema, or with a file or
// driver text that does not parse, it raises.
bool SynchronizeDBSchemaDoc(TQ4R_DBSchemaDoc& entry, IQ4XComponent& driverComponent, bool showDialogs,
                            TDBSchemaDocSyncFiles* files = nullptr);

// The same with its parts given.
bool SynchronizeDBSchemaDoc(const std::string& docFileName, IqsQ4RDBDriver& driver, IQ4XTypedProperties* properties,
                            bool showDialogs, TDBSchemaDocSyncFiles* files = nullptr);

// The name the documentation file is backed up under: its extension
// becomes ".~" + the old one without its dot, or ".~dbdoc" without one.
std::string SchemaDocBackupFileName(const std::string& docFileName);

}  // namespace vessaro
