// The synchronisation of a schema-doc file: documents, driver, selection,
// merge, backup and save.

#include "output/schemadocsync/schema_doc_sync.h"

#include <algorithm>
#include <vector>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/base/string_list.h"
#include "foundation/documents/document_tree.h"
#include "foundation/documents/schema_lookup.h"
#include "foundation/files/file_lookup.h"
#include "foundation/files/file_names.h"
#include "foundation/files/files.h"
#include "foundation/host/dialogs.h"
#include "foundation/logging/logger.h"
#include "foundation/markup/document_loading.h"
#include "framework/components/component_interfaces.h"
#include "framework/properties/property_interfaces.h"
#include "output/database/db_driver.h"
#include "output/database/db_driver_lookup.h"
#include "output/schemadocsync/schema_doc_synchronizer.h"
#include "output/schemadocsync/table_selection.h"
#include "project/database/db_schema_docs.h"

namespace vessaro {

namespace {

// Brings a schema documentation file up to date with the tables a database driver reports. Both
// sides are loaded as documents under the same DTD, the user picks tables, and the synchronizer
// merges the picked ones into the documentation in memory. The disk is written only after that,
// backup first and merged file second, so a driver error or a cancelled selection returns false
// with the old file untouched.
constexpr const char* kSchemaName = "QSDatabaseSchemaDoc";

// The file as it is spelt on disk when only its letter case differs.
std::string SpellingOnDisk(const std::string& fileName) {
    // An exact match wins over one in another case. When neither exists the name comes back
    // unchanged, and a new file is created under it.
    if (FileExists(fileName)) return fileName;
    const std::string found = FindFileIgnoringCase(fileName);
    return found.empty() ? fileName : found;
}

}  // namespace

std::string SchemaDocBackupFileName(const std::string& docFileName) {
    const std::string extension = ExtractFileExtWithoutDot(docFileName);
    // "Sales.dbSchemaDoc" becomes "Sales.~dbSchemaDoc", and a plain "Sales" becomes
    // "Sales.~dbdoc".
    return ChangeFileExt(docFileName, extension.empty() ? ".~dbdoc" : ".~" + extension);
}

bool SynchronizeDBSchemaDoc(TQ4R_DBSchemaDoc& entry, IQ4XComponent& driverComponent, bool showDialogs,
                            TDBSchemaDocSyncFiles* files) {
    const IntfPtr<IqsQ4RDBDriver> driver = ActiveDatabaseDriver(driverComponent);
    return SynchronizeDBSchemaDoc(entry.GetDocFilename(), *driver, entry.GetProperties().get(), showDialogs, files);
}

bool SynchronizeDBSchemaDoc(const std::string& docFileName, IqsQ4RDBDriver& driver, IQ4XTypedProperties* properties,
                            bool showDialogs, TDBSchemaDocSyncFiles* files) {
    TSGML_DTD* schema = FindDTDByName(kSchemaName);
    if (!schema) throw Exception(std::string("Couldn't load the schema named: ") + kSchemaName);
    const std::string fileName = SpellingOnDisk(docFileName);
    // Taken once, before anything is saved: it decides here between loading and starting an empty
    // document, and later whether there is an old file to back up.
    const bool exists = FileExists(fileName);
    const IntfPtr<IqsQ4RMLDocument> documentation =
        exists ? LoadDocumentFromFile(fileName, schema) : IntfPtr<IqsQ4RMLDocument>(new TSGML_Document(schema));

    std::string error, text;
    if (!driver.ReadSchema(0, properties, showDialogs, error, text)) {
        // Shown even without showDialogs, which is passed on to the driver and otherwise governs
        // only the success box.
        ShowInformation("The driver returned the following error messages: \r\n\r\n" + error);
        return false;
    }
    const IntfPtr<IqsQ4RMLDocument> driverDocument = LoadDocumentFromString(text, schema);

    TStringList selected;
    if (!SelectTablesForSynchronization(*documentation, *driverDocument, selected)) {
        Logger().LogHint("Database Sync cancelled by user.");
        return false;
    }
    std::vector<std::string> names;
    for (const std::string& name : selected) names.push_back(name);
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return AnsiCompareText(a, b) < 0; });
    // The merge moves elements out of the driver's document, so that document no longer holds
    // everything the driver reported once this returns.
    TL0DBSchemaDocSynchronizer(*documentation, *driverDocument).Merge(names);

    if (exists) {
        const std::string backup = SchemaDocBackupFileName(fileName);
        Logger().LogHint("Backing up docfile to: " + backup);
        // Has to come before SaveToFile, which writes to the same name. The backup name depends
        // only on the file name, so each run uses the same one.
        CopyFileOverwrite(fileName, backup);
        // Each name is filled in only after its write has returned, so if saving raises, the
        // caller still learns of the backup.
        if (files) files->BackupFileName = backup;
    }
    documentation->SaveToFile(fileName);
    if (files) files->SavedFileName = fileName;
    if (showDialogs) ShowInformation("Synchronization successfully completed.");
    return true;
}

}  // namespace vessaro
