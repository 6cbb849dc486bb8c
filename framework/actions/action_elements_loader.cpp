/*
 * Looks up the small image list once per document, then hands the "Action" children one by one to
 * the derived loader.
 */
#include "framework/actions/action_elements_loader.h"

#include "foundation/base/errors.h"
#include "foundation/documents/document_element.h"

namespace vessaro {

void TActionElementsLoader::ProcessElement(TSGML_element* element) {
    QS_ASSERT(element, Unit);
    ImageList = FindSmallImageList();
    // The destructor drops the reference even when HandleActionElement throws.
    struct ForgetImageList {
        IntfPtr<IqsQ4XImageList>& list;
        ~ForgetImageList() { list.reset(); }
    } forget{ImageList};
    element->IterateSubElementsNamed("Action", [this](TSGML_element* action, bool&) { HandleActionElement(action); });
}

}  // namespace vessaro
