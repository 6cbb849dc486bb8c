/*
 * Registers each action element as a component of the category "Actions" and attaches a
 * TQ4XActionInfo that carries its local ID, texts and image. The component is found or made first
 * because the information object needs it at construction.
 */
#include "framework/actions/q4x_actions_loader.h"

#include "foundation/base/errors.h"
#include "foundation/base/int_conversion.h"
#include "foundation/documents/document_element.h"
#include "framework/actions/actions_info.h"
#include "framework/components/q4x_objects.h"

namespace vessaro {

namespace {
const char* const kUnit = "Q4X_ResourceLoader_Q4XActions";
}  // namespace

void TQ4XResourceLoader_Q4XActions::HandleActionElement(TSGML_element* element) {
    QS_ASSERT(TheQ4XApp(), kUnit);
    const IntfPtr<IQ4XComponent> component = CurrentPackage->GetApplication()->FindOrAddComponent(
        "Actions", element->GetAttributeValue("Name"), CurrentPackage.get());
    FillComponentFromElement(component.get(), element);
    int localID = 0;
    // A LocalID that is missing or not a number counts as 0 and does not stop the load: "12" gives
    // 12, "x1" gives 0.
    if (!TryStrToInt(element->GetAttributeValue("LocalID"), localID)) localID = 0;
    const IntfPtr<TQ4XActionInfo> info(new TQ4XActionInfo(localID, component));
    component->SetInfo(IntfPtr<IInterface>(info.get()));
    info->SetHint(element->GetSubElementText("Hint"));
    info->SetShortCaption(element->GetAttributeValue("ShortCaption"));
    info->SetLongCaption(element->GetAttributeValue("LongCaption"));
    SetImageFromElement(*info, *element);
}

}  // namespace vessaro
