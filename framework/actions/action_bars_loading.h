#pragma once
// Reading an action bar from the children of an element: "ActionRef"
// children add action items, "Separator" children add separators, other
// children are passed over.

#include "foundation/base/object.h"

namespace vessaro {

class IqsActionbar;
class IqsActionbars;
class IqsActions;
class TSGML_element;

// Appends a new bar to actionbars. An "ActionRef" with an ID adds an item
// whose action is the one of that ID in actions (nil when none has it); one
// without ID adds nothing.
IntfPtr<IqsActionbar> LoadActionbarByActionIDs(IqsActions* actions, IqsActionbars* actionbars,
                                               const TSGML_element* element);
// The same as LoadActionbarByActionIDs.
IntfPtr<IqsActionbar> LoadActionbar(IqsActions* actions, IqsActionbars* actionbars, const TSGML_element* element);
// Appends a new bar to actionbars. An "ActionRef" with a Name adds an item
// with the component of that name in the registry's category "Actions" and
// the framework action that is the component's information (both nil when
// the category has no such component); one without Name adds nothing.
IntfPtr<IqsActionbar> LoadActionbarByActionNames(IqsActionbars* actionbars, const TSGML_element* element);

}  // namespace vessaro
