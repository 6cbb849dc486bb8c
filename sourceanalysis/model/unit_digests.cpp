// The digests of a unit: its stored form written to a digest, the doc
// tags apart.

#include "sourceanalysis/model/unit_digests.h"

#include <exception>
#include <utility>

#include "foundation/persistence/digest_writer.h"
#include "sourceanalysis/model/opascal_unit.h"

namespace vessaro {

UnitDigests DigestUnit(TOPascal_Unit& unit, std::vector<const TqsPersistentObject*>* declarations) {
    Digest128 main;
    Digest128 own;
    DigestWriter::Items items;
    try {
        IntfPtr<IqsFiler> writer(new DigestWriter(main, &own, &items));
        unit.ReadWrite(*writer);
    } catch (const std::exception&) {
        if (declarations) declarations->clear();
        return {};
    }
    UnitDigests digests{main.Text(), own.Text(), {}};
    digests.declarationDocTags.reserve(items.docTags.size());
    for (const Digest128& tags : items.docTags) digests.declarationDocTags.push_back(tags.Text());
    if (declarations) *declarations = std::move(items.objects);
    return digests;
}

}  // namespace vessaro
