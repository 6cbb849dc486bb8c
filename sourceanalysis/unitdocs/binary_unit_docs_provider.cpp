/*
 * Serves unit docs out of a cache table and reads the documentation file itself only when no
 * usable, current record exists or the caller forces it. A call first takes the file's stamp, then
 * moves the table to the file's record, and from there either loads the stored object or parses
 * the file and rewrites that record. The calls share one table and its current record, so the
 * lookup has to come before the field access and the edit.
 */
#include "sourceanalysis/unitdocs/binary_unit_docs_provider.h"

#include <optional>

#include "foundation/base/errors.h"
#include "foundation/files/file_names.h"
#include "foundation/persistence/filer.h"
#include "sourceanalysis/cache/cache_dates.h"
#include "sourceanalysis/cache/cache_table_providers.h"
#include "sourceanalysis/cache/damaged_record.h"
#include "sourceanalysis/cache/unit_cache_lookup.h"
#include "sourceanalysis/cache/unit_cache_record.h"
#include "sourceanalysis/unitdocs/binary_unit_doc.h"

namespace vessaro {

TQ4RBinaryUnitDocsProvider::TQ4RBinaryUnitDocsProvider(IqsDatasetProviderList& providers)
    : dataset_(providers.GetDataset("BinaryUnitDoc", "")) {
    CheckAssigned(dataset_.get(), "Unable to get dataset: BinaryUnitDoc");
}

std::unique_ptr<TqsBinaryUnitDoc> TQ4RBinaryUnitDocsProvider::GetBinaryUnitDoc(const std::string& fileName,
                                                                               bool forceParse) {
    // Taken before reading: an edit while the file is read leaves the record
    // with the older stamp, so the next call reads the file again.
    const std::optional<SourceStamp> stamp = SourceFileStamp(fileName);
    // A file that is gone gives null even if the table still has a record for it.
    if (!stamp) return nullptr;
    CacheTable& table = *dataset_.get();
    const bool found = L0Dataset_Q4RLocateUnit(&table, fileName);
    if (found && !forceParse && UnitRecordHasSourceStamp(table, *stamp)) {
        // A record that does not read is read again from the file and
        // replaced.
        auto cached = LoadRecordObject(table, "Content", PersistentClassOf<TqsBinaryUnitDoc>,
                                       table.AsString("Unitname"));
        if (cached) return std::unique_ptr<TqsBinaryUnitDoc>(static_cast<TqsBinaryUnitDoc*>(cached.release()));
    }
    // Parsing comes before Edit or Append, so an exception from it leaves the table without a
    // half-made record.
    std::unique_ptr<TqsBinaryUnitDoc> unitDoc = TqsBinaryUnitDoc::Create(fileName);
    if (found)
        table.Edit();
    else
        table.Append();
    try {
        SetUnitRecordSourceFields(table, fileName);
        SetUnitRecordSourceStamp(table, *stamp);
        L1SaveObjectToBlobField(unitDoc.get(), table.BlobField("Content"));
        table.Post();
    } catch (...) {
        // Drops the pending edit or new record, so that the next call does not find the table
        // still in edit state.
        table.Cancel();
        throw;
    }
    return unitDoc;
}

IQ4RBinaryUnitDocsProvider& GetBinaryUnitDocsProvider() {
    // If the constructor throws, the static stays unset and the next call tries again.
    static const IntfPtr<TQ4RBinaryUnitDocsProvider> provider(
        new TQ4RBinaryUnitDocsProvider(GetDatasetProviderList()));
    return *provider;
}

}  // namespace vessaro
