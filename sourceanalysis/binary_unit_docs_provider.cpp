/*
 * Answers a request for the doc of a source file from the cache table when the record there is
 * current, and otherwise builds the doc and stores it. The located record is overwritten, or a new
 * one appended when there was none, so the next request can be served from the table. One
 * provider, created on first use, serves all callers of the accessor.
 */
#include "sourceanalysis/binary_unit_docs_provider.h"

#include "foundation/errors.h"
#include "foundation/file_names.h"
#include "foundation/filer.h"
#include "sourceanalysis/binary_unit_doc.h"
#include "sourceanalysis/cache_dates.h"
#include "sourceanalysis/cache_table_providers.h"
#include "sourceanalysis/unit_cache_lookup.h"
#include "sourceanalysis/unit_cache_record.h"

namespace vessaro {

TQ4RBinaryUnitDocsProvider::TQ4RBinaryUnitDocsProvider(IqsDatasetProviderList& providers)
    : dataset_(providers.GetDataset("BinaryUnitDoc", "")) {
    CheckAssigned(dataset_.get(), "Unable to get dataset: BinaryUnitDoc");
}

std::unique_ptr<TqsBinaryUnitDoc> TQ4RBinaryUnitDocsProvider::GetBinaryUnitDoc(const std::string& fileName,
                                                                               bool forceParse) {
    if (!SourceFileSeconds(fileName)) return nullptr;
    TqsCacheTable& table = *dataset_.get();
    const bool found = L0Dataset_Q4RLocateUnit(&table, fileName);
    if (found && !forceParse && CachedSourceIsCurrent(table, fileName)) {
        // A blob that gives no object falls through to a new build, which then replaces this
        // record.
        auto cached = L1LoadObjectFromBlobField(table.BlobField("Content"), PersistentClassOf<TqsBinaryUnitDoc>);
        if (cached) return std::unique_ptr<TqsBinaryUnitDoc>(static_cast<TqsBinaryUnitDoc*>(cached.release()));
    }
    // Built before the table enters Edit or Append, so a throw here leaves the table untouched.
    std::unique_ptr<TqsBinaryUnitDoc> unitDoc = TqsBinaryUnitDoc::Create(fileName);
    if (found)
        table.Edit();
    else
        table.Append();
    try {
        SetUnitRecordSourceFields(table, fileName);
        L1SaveObjectToBlobField(unitDoc.get(), table.BlobField("Content"));
        table.Post();
    } catch (...) {
        table.Cancel();
        throw;
    }
    return unitDoc;
}

IQ4RBinaryUnitDocsProvider& GetBinaryUnitDocsProvider() {
    static const IntfPtr<TQ4RBinaryUnitDocsProvider> provider(
        new TQ4RBinaryUnitDocsProvider(GetDatasetProviderList()));
    return *provider;
}

}  // namespace vessaro
