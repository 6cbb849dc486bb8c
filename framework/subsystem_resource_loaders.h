#pragma once
// Resource loaders whose kinds belong to later subsystems (output formats
// and engines). They take their place in the loading order
// now; the subsystems give them their bodies and register them themselves.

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

class TqsQ4XResourceLoader_OutputFormats final : public TQ4XPendingResourceLoader {
public:
    TqsQ4XResourceLoader_OutputFormats() : TQ4XPendingResourceLoader("Q4ROutputFormats", 102) {}
};

class TqsQ4XResourceLoader_OutputEngines final : public TQ4XPendingResourceLoader {
public:
    TqsQ4XResourceLoader_OutputEngines() : TQ4XPendingResourceLoader("Q4ROutputEngines", 101) {}
};

}  // namespace vessaro
