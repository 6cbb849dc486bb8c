/*
 * Turns one "Action" element into an entry of the application's action system, creating the action
 * or refilling the one already there under that ID.
 */
#include "framework/actions/actions_loader.h"

#include "foundation/base/errors.h"
#include "foundation/documents/document_element.h"
#include "framework/actions/actions.h"
#include "framework/components/q4x_objects.h"

namespace vessaro {

namespace {
const char* const kUnit = "QS_Q4XResourceLoader_Actions";
}  // namespace

void TqsQ4XResourceLoader_Actions::HandleActionElement(TSGML_element* element) {
    // The headless tools load packages without an application object: there
    // is no action system to fill then.
    if (!TheQ4XApp()) return;
    const IntfPtr<IqsActionSystem> system = TheQ4XApp()->GetActionSystem();
    if (!system)
        RaiseInternalError("TheQ4XApp must support Actions!", "TqsQ4XResourceLoader_Actions.HandleActionElement");
    const std::string id = element->GetAttributeValue("ID");
    // Checked before FindOrAdd, so that no action is made under an empty ID.
    if (id.empty()) throw Exception("Action elements must have IDs");
    const IntfPtr<IqsAction> action = system->FindOrAdd(id);
    // The texts are replaced even by empty ones when a later element repeats an ID, whereas the
    // image stays if the element names none.
    action->SetHint(element->GetSubElementText("Hint"));
    action->SetShortCaption(element->GetAttributeValue("ShortCaption"));
    action->SetLongCaption(element->GetAttributeValue("LongCaption"));
    action->SetName(element->GetAttributeValue("Name"));
    SetImageFromElement(*action, *element);
}

}  // namespace vessaro
