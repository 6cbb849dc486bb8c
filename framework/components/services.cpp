/*
 * Keeps services in registration order and finds them by GUID with a linear search. Register,
 * GetService and GetRequiredService share Find, and they differ in what a miss means: append,
 * return empty or raise.
 */
#include "framework/components/services.h"

#include "foundation/base/errors.h"

namespace vessaro {

namespace {
const char* const kUnit = "QS_Services";
}

// The pointer refers to the entry itself, so Register can replace its service in place.
TqsInterfaceWithGUID* TqsServices::Find(const TGUID& guid) const {
    for (const auto& entry : entries_)
        if (entry->GUID == guid) return entry.get();
    return nullptr;
}

void TqsServices::Register(const TGUID& guid, IntfPtr<IInterface> service) {
    // Refusing empty services means an empty result from GetService stands for a missing entry.
    QS_ASSERT(service, kUnit);
    if (TqsInterfaceWithGUID* entry = Find(guid))
        entry->Item = std::move(service);
    else
        entries_.push_back(std::make_unique<TqsInterfaceWithGUID>(guid, std::move(service)));
}

IntfPtr<IInterface> TqsServices::GetService(const TGUID& guid) {
    const TqsInterfaceWithGUID* entry = Find(guid);
    return entry ? entry->Item : nullptr;
}

IntfPtr<IInterface> TqsServices::GetRequiredService(const TGUID& guid, const std::string& serviceName) {
    IntfPtr<IInterface> service = GetService(guid);
    if (!service) {
        std::string message = "Unable to find Service with ID=" + GUIDToText(guid);
        // The name serves the message alone; the search goes by GUID.
        if (!serviceName.empty()) message += "\r\nServiceName: " + serviceName;
        message += "\r\nThis is either an internal bug or an AddIn bug.";
        throw Exception(message);
    }
    return service;
}

IntfPtr<IqsService> TqsServices::GetItem(int index) {
    if (index < 0 || index >= GetCount())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    // Register accepts any interface, so whether the service is an IqsService is checked here.
    IntfPtr<IqsService> service = Supports<IqsService>(entries_[static_cast<size_t>(index)]->Item.get());
    if (!service) throw Exception("Invalid class typecast");
    return service;
}

}  // namespace vessaro
