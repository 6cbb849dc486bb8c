#pragma once
// What the loaders of action files share: every "Action" child of the
// document element in order, with the application's 16 by 16 image list at
// hand while a file is read.

#include <string>
#include <utility>

#include "framework/actions/action_resource_images.h"
#include "framework/images/image_list_interfaces.h"
#include "framework/resources/xml_resource_loader.h"

namespace vessaro {

class TActionElementsLoader : public TQ4XXMLBasedResourceLoader, public virtual IQ4XResourceLoaderInfo {
public:
    // unit names the loader in its assertions.
    TActionElementsLoader(std::string documentType, const char* unit)
        : TQ4XXMLBasedResourceLoader(std::move(documentType)), Unit(unit) {}

    // Each "Action" child in order.
    void ProcessElement(TSGML_element* element) final;

protected:
    virtual void HandleActionElement(TSGML_element* element) = 0;

    // Gives the target the image the element names; nothing without image
    // list or image name.
    template <class Target>
    void SetImageFromElement(Target& target, const TSGML_element& element) const {
        if (!ImageList) return;
        const std::string image = ActionImageName(element);
        if (!image.empty()) target.SetImage(ImageList->FindImage(image));
    }

private:
    const char* Unit;
    // The application's 16 by 16 image list while a file is read; may be nil.
    IntfPtr<IqsQ4XImageList> ImageList;
};

}  // namespace vessaro
