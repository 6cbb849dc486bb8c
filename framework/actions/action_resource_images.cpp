/*
 * Tells resource loaders which list holds the small images and which image name an element
 * carries.
 */
#include "framework/actions/action_resource_images.h"

#include "foundation/documents/document_element.h"
#include "framework/components/q4x_objects.h"

namespace vessaro {

IntfPtr<IqsQ4XImageList> FindSmallImageList() {
    const IntfPtr<IqsQ4XApplication>& application = TheQ4XApp();
    if (!application) return nullptr;
    const IntfPtr<IqsQ4XImageLists> system = application->GetImageListSystem();
    return system ? system->FindBySize(16, 16) : nullptr;
}

std::string ActionImageName(const TSGML_element& element) {
    std::string name = element.GetAttributeValue("SmallImage");
    // An empty "SmallImage" counts as not given: with SmallImage="" and Image="open" the result is
    // "open".
    if (name.empty()) name = element.GetAttributeValue("Image");
    return name;
}

}  // namespace vessaro
