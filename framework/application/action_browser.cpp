// The action browser's rows.

#include "framework/application/action_browser.h"

#include "foundation/base/errors.h"
#include "framework/actions/actions.h"
#include "framework/images/image_list_interfaces.h"

namespace vessaro {

namespace {
const char* const kUnit = "F_ActionBrowser";
}  // namespace

// No action is skipped or sorted, so row i describes action i for as long as the action system
// stays unchanged.
std::vector<ActionBrowserRow> ActionBrowserRows(IqsQ4XApplication& application) {
    IntfPtr<IqsActionSystem> actions = application.GetActionSystem();
    QS_ASSERT(actions, kUnit);
    std::vector<ActionBrowserRow> rows;
    for (int i = 0; i < actions->GetCount(); ++i) {
        IntfPtr<IqsAction> action = actions->GetItem(i);
        IntfPtr<IqsQ4XImageListImage> image = action->GetImage();
        // The values are matched to the fields of ActionBrowserRow by position. Five of them are
        // strings, so a changed field order would still compile and show texts in the wrong
        // columns.
        rows.push_back(ActionBrowserRow{image ? image->GetIndex() : -1, action->GetID(), action->GetShortCaption(),
                                        action->GetLongCaption(), action->GetHint(), action->GetName(),
                                        static_cast<bool>(action->GetDefaultHandler())});
    }
    return rows;
}

// Each missing step, the system or the list, leads to nil instead of an error. The result is a
// plain pointer that keeps nothing alive, because the counted references end with this call.
ImageListControl* ActionBrowserImages(IqsQ4XApplication& application) {
    IntfPtr<IqsQ4XImageLists> system = application.GetImageListSystem();
    IntfPtr<IqsQ4XImageList> list = system ? system->FindBySize(16, 16) : nullptr;
    return list ? list->GetImageList() : nullptr;
}

}  // namespace vessaro
