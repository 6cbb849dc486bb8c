#pragma once
// The loader of ".Q4XActions" files (document type "Q4XActions"): framework
// actions, each a component of the registry's category "Actions" whose
// information is the action with its local ID, captions, hint and image.

#include <cstdint>

#include "framework/image_list_interfaces.h"
#include "framework/xml_resource_loader.h"

namespace vessaro {

class TQ4XResourceLoader_Q4XActions final : public TQ4XXMLBasedResourceLoader, public virtual IQ4XResourceLoaderInfo {
public:
    static constexpr std::int32_t kPriority = 60;

    TQ4XResourceLoader_Q4XActions() : TQ4XXMLBasedResourceLoader("Q4XActions") {}

    std::int32_t GetPriority() override { return kPriority; }
    // Each "Action" child in order.
    void ProcessElement(TSGML_element* element) override;

private:
    void HandleActionElement(TSGML_element* element);

    // The application's 16 by 16 image list while a file is read; may be nil.
    IntfPtr<IqsQ4XImageList> ImageList;
};

}  // namespace vessaro
