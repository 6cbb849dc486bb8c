#pragma once
// The loader of ".Actions" files (document type "QSActions"): actions of the
// application's action system, found or made by ID, with their captions,
// name, hint and image.

#include <cstdint>

#include "framework/image_list_interfaces.h"
#include "framework/xml_resource_loader.h"

namespace vessaro {

class TqsQ4XResourceLoader_Actions final : public TQ4XXMLBasedResourceLoader, public virtual IQ4XResourceLoaderInfo {
public:
    static constexpr std::int32_t kPriority = 115;

    TqsQ4XResourceLoader_Actions() : TQ4XXMLBasedResourceLoader("QSActions") {}

    std::int32_t GetPriority() override { return kPriority; }
    // Each "Action" child in order.
    void ProcessElement(TSGML_element* element) override;

private:
    void HandleActionElement(TSGML_element* element);

    // The application's 16 by 16 image list while a file is read; may be nil.
    IntfPtr<IqsQ4XImageList> ImageList;
};

}  // namespace vessaro
