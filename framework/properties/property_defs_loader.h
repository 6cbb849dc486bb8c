#pragma once
// The loader of ".PropertyDefs" files (document type "QSPropertyDefs"): the
// global, project and component property definitions of the program, with
// their types, defaults and documentation, and the global values.

#include <cstdint>

#include "framework/properties/property_defs_reading.h"
#include "framework/resources/xml_resource_loader.h"

namespace vessaro {

class TqsQ4XResourceLoader_PropertyDefs final : public TQ4XXMLBasedResourceLoader,
                                                public virtual IQ4XResourceLoaderInfo {
public:
    // After schemas (150) and image lists (130), before actions (115), node
    // sets (112) and components (110).
    static constexpr std::int32_t kPriority = 125;

    TqsQ4XResourceLoader_PropertyDefs() : TQ4XXMLBasedResourceLoader("QSPropertyDefs") {}

    std::int32_t GetPriority() override { return kPriority; }
    void ProcessElement(TSGML_element* element) override;

private:
    PropertyDefsReader reader_;
};

}  // namespace vessaro
