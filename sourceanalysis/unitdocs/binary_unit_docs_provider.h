#pragma once
// The cache of read unit-documentation files: one record per file in the
// table "BinaryUnitDoc". A file is read again when its stamp (modification
// time in nanoseconds and size) differs from its record's or when asked to.

#include <memory>
#include <string>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"
#include "sourceanalysis/cache/dataset_providers.h"

namespace vessaro {

class TqsBinaryUnitDoc;

class IQ4RBinaryUnitDocsProvider : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{094ADBC2-6FF3-11D2-94EF-0080ADC83DCD}");
    // The file's unit doc, from the cache while the file's stamp has not changed,
    // else read and stored; null when the file does not exist. The caller
    // owns the result.
    virtual std::unique_ptr<TqsBinaryUnitDoc> GetBinaryUnitDoc(const std::string& fileName, bool forceParse) = 0;
};

class TQ4RBinaryUnitDocsProvider : public TInterfacedObject, public IQ4RBinaryUnitDocsProvider {
public:
    // Takes the table "BinaryUnitDoc" of the list; without one it raises
    // "Unable to get dataset: BinaryUnitDoc".
    explicit TQ4RBinaryUnitDocsProvider(IqsDatasetProviderList& providers);

    std::unique_ptr<TqsBinaryUnitDoc> GetBinaryUnitDoc(const std::string& fileName, bool forceParse) override;

private:
    ProvidedDataset dataset_;
};

// The program's unit-doc cache over the program's provider list, made on
// first use.
IQ4RBinaryUnitDocsProvider& GetBinaryUnitDocsProvider();

}  // namespace vessaro
