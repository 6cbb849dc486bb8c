#pragma once
// Resource loaders whose kinds belong to later subsystems (object models).
// They take their place in the loading order now; the subsystems give them their bodies and register them themselves.

#include <string>

#include "framework/xml_resource_loader.h"

namespace vessaro {

// An XML-based loader with a fixed priority. Until its subsystem reads the
// files, a file of its kind is parsed and checked against its schema (so a
// broken file is reported while its package loads) and otherwise left
// unread: no component is made from it.
class TQ4XPendingResourceLoader : public TQ4XXMLBasedResourceLoader, public virtual IQ4XResourceLoaderInfo {
public:
    TQ4XPendingResourceLoader(std::string documentType, std::int32_t priority)
        : TQ4XXMLBasedResourceLoader(std::move(documentType)), priority_(priority) {}
    std::int32_t GetPriority() override { return priority_; }
    void ProcessElement(TSGML_element*) override {}

private:
    std::int32_t priority_;
};

class TQ4XResourceLoader_ObjectModels final : public TQ4XPendingResourceLoader {
public:
    TQ4XResourceLoader_ObjectModels() : TQ4XPendingResourceLoader("Q4XObjectModel", 90) {}
};

}  // namespace vessaro
