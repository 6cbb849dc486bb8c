/*
 * Turns the "Action" children of an XML element into components of the application's registry.
 * ProcessElement looks up the small image list once and walks the children; HandleActionElement
 * then finds or adds a component for each child, attaches an action info to it and fills in the
 * texts and the picture. The two share the image list through a field that is set only during the
 * walk.
 */
#include "framework/q4x_actions_loader.h"

#include "foundation/document_element.h"
#include "foundation/errors.h"
#include "foundation/int_conversion.h"
#include "framework/action_resource_images.h"
#include "framework/actions_info.h"
#include "framework/q4x_objects.h"

namespace vessaro {

namespace {
const char* const kUnit = "Q4X_ResourceLoader_Q4XActions";
}  // namespace

void TQ4XResourceLoader_Q4XActions::ProcessElement(TSGML_element* element) {
    QS_ASSERT(element, kUnit);
    ImageList = FindSmallImageList();
    struct ForgetImageList {
        IntfPtr<IqsQ4XImageList>& list;
        // Runs on an exception too, so the loader holds no image list between files.
        ~ForgetImageList() { list.reset(); }
    } forget{ImageList};
    element->IterateSubElementsNamed("Action", [this](TSGML_element* action, bool&) { HandleActionElement(action); });
}

void TQ4XResourceLoader_Q4XActions::HandleActionElement(TSGML_element* element) {
    QS_ASSERT(TheQ4XApp(), kUnit);
    const IntfPtr<IQ4XComponent> component = CurrentPackage->GetApplication()->FindOrAddComponent(
        "Actions", element->GetAttributeValue("Name"), CurrentPackage.get());
    FillComponentFromElement(component.get(), element);
    int localID = 0;
    // Text that is no integer gives local ID 0, and the action is still loaded.
    if (!TryStrToInt(element->GetAttributeValue("LocalID"), localID)) localID = 0;
    const IntfPtr<TQ4XActionInfo> info(new TQ4XActionInfo(localID, component));
    component->SetInfo(IntfPtr<IInterface>(info.get()));
    info->SetHint(element->GetSubElementText("Hint"));
    info->SetShortCaption(element->GetAttributeValue("ShortCaption"));
    info->SetLongCaption(element->GetAttributeValue("LongCaption"));
    if (!ImageList) return;
    const std::string image = ActionImageName(*element);
    if (!image.empty()) info->SetImage(ImageList->FindImage(image));
}

}  // namespace vessaro
