/*
 * Maps item names too long for a compound file to the short element names they are stored under.
 * MapName loads the storage's mapping list on first use, and MapLoadedName searches it. The server
 * owns the entries in the list and deletes them itself.
 */
#include "platform/storage_names.h"

#include "foundation/base/unique_strings.h"
#include "foundation/persistence/filer.h"
#include "platform/structured_storage.h"

namespace vessaro {

void TqsStorage_SubItemName_MappingValue::ReadWrite(IqsFiler& filer) {
    TqsNamedPersistentObject::ReadWrite(filer);
    filer.HandleShortString(suffix_);
}

std::string TqsStorage_SubItemName_MappingValue::GetStorageName() const {
    const std::string name = GetName();
    // A two-character suffix keeps 28 characters, giving 28 + 1 + 2 = 31. The subtraction is
    // signed so that a suffix over 30 characters gives a negative number, treated as 0, and does
    // not wrap around.
    const std::ptrdiff_t keep = 30 - static_cast<std::ptrdiff_t>(suffix_.size());
    return name.substr(0, keep > 0 ? static_cast<std::size_t>(keep) : 0) + "~" + suffix_;
}

TqsStorage_SubItemNames_Server::~TqsStorage_SubItemNames_Server() { FreeNames(); }

void TqsStorage_SubItemNames_Server::FreeNames() {
    for (int i = 0; i < names_.Count(); ++i) delete names_.Objects(i);
    names_.Clear();
}

void TqsStorage_SubItemNames_Server::LoadFrom(TqsStorage* storage) {
    FreeNames();
    if (storage->HasStream(kSubItemsListStreamName))
        L1LoadObjectListFromItsOwnStream(storage, kSubItemsListStreamName, &names_,
                                         PersistentClassOf<TqsStorage_SubItemName_MappingValue>);
    // Set even when the storage has no list, so it is not searched for again.
    loaded_ = true;
    modified_ = false;
}

std::string TqsStorage_SubItemNames_Server::MapName(TqsStorage* storage, const std::string& longName) {
    // Once loaded, the storage argument is ignored, so use one server for each storage.
    if (!loaded_) LoadFrom(storage);
    return MapLoadedName(longName);
}

std::string TqsStorage_SubItemNames_Server::MapLoadedName(const std::string& longName) const {
    if (longName.size() <= static_cast<std::size_t>(kMaxCompoundElementName)) return longName;
    // The list is searched as it was stored, which keeps it sorted.
    int index = 0;
    if (!names_.Find(longName, index)) return {};
    const auto* entry = dynamic_cast<const TqsStorage_SubItemName_MappingValue*>(names_.Objects(index));
    return entry ? entry->GetStorageName() : std::string();
}

TL1UniqueStringGenerator& SubItemNameSuffixGenerator() {
    static TL1UniqueStringGenerator generator;
    return generator;
}

}  // namespace vessaro
