/*
 * Appends the images of add-ins to the application's numbered lists and remembers where they
 * landed. MergeComponent finds the object behind a component and lets it call back into
 * MergeImageList, which returns an offset that the add-in then passes to ShiftImageIndexes.
 * Offsets are remembered by component and list number, so repeated merges add nothing.
 */
#include "framework/images/image_lists.h"

#include "foundation/base/errors.h"
#include "framework/components/addin_interfaces.h"

namespace vessaro {

namespace {
const char* const kUnit = "QS_Q4XApplication_Imp";
const char* const kMergeContext = "IqsImageListManager.MergeImageList";
}  // namespace

TqsQ4XImageList::TqsQ4XImageList(int number, std::string name, ImageListControl* control,
                                 std::string description)
    : number_(number), name_(std::move(name)), control_(control), description_(std::move(description)) {
    QS_ASSERT(control_, kUnit);
}

// Asks the running application instead of storing a pointer, so the parent is null when there is
// no application.
IntfPtr<IInterface> TqsQ4XImageList::GetParent() {
    IntfPtr<IqsQ4XApplication> app = TheApplication();
    return app ? IntfPtr<IInterface>(app->GetImageLists().get()) : nullptr;
}

void TqsQ4XImageLists::Add(IntfPtr<IqsImageList> list) {
    QS_ASSERT(list, kUnit);
    Items.push_back(IntfPtr<IInterface>(list.get()));
}

// Returns the first list with that number; later ones with the same number aren't reached.
IntfPtr<IqsImageList> TqsQ4XImageLists::FindByID(int number) {
    for (const IntfPtr<IInterface>& item : Items) {
        auto* list = dynamic_cast<IqsImageList*>(item.get());
        if (list && list->GetID() == number) return IntfPtr<IqsImageList>(list);
    }
    return nullptr;
}

int TqsQ4XImageListManager::MergeImageList(const TGUID& componentGuid, int listNumber, int categoryNumber,
                                           ImageListControl* control) {
    IntfPtr<IqsQ4XApplication> app = TheApplication();
    QS_ASSERT(app, kUnit);
    if (!control) {
        app->ReportAddInBug(currentComponent_.get(), "No imagelist given to method.", kMergeContext);
        return -1;
    }
    // The category isn't part of the key: a repeated call with another category still gets the
    // first offset. Failures aren't recorded, so they can be tried again.
    const int known = GetImageOffset(componentGuid, listNumber);
    if (known != -1) return known;
    IntfPtr<IqsImageList> target = app->GetImageLists()->FindByID(categoryNumber);
    if (!target) {
        app->ReportAddInBug(currentComponent_.get(),
                            "Tried to register ImageList in non-existent category: " + std::to_string(categoryNumber),
                            kMergeContext);
        return -1;
    }
    ImageListControl* targetControl = target->GetImageList();
    if (!targetControl) {
        app->ReportBug("IqsImageList '" + target->GetName() + "' has no ImageListComponent.",
                       "TqsQ4XImageListManager.TqsQ4XImageListManager");
        return -1;
    }
    // Must be taken before appending. With 40 images present the offset is 40, and the add-in's
    // image 3 becomes 43.
    const int offset = targetControl->Count();
    targetControl->AddImages(*control);
    offsets_[{componentGuid, listNumber}] = offset;
    return offset;
}

int TqsQ4XImageListManager::GetImageOffset(const TGUID& componentGuid, int listNumber) {
    auto found = offsets_.find({componentGuid, listNumber});
    return found == offsets_.end() ? -1 : found->second;
}

// Adds the offset on every call, so each set of actions should be shifted only once.
void TqsQ4XImageListManager::ShiftImageIndexes(const TInterfaceList* actions, int offset) {
    QS_ASSERT(actions, kUnit);
    for (const IntfPtr<IInterface>& item : *actions) {
        if (auto* action = dynamic_cast<ImageIndexed*>(item.get()))
            action->SetImageIndex(action->GetImageIndex() + offset);
    }
}

// Doesn't set the current component itself; call SetCurrentComponent first if reports are to name
// it.
void TqsQ4XImageListManager::MergeComponent(IqsComponent* component) {
    QS_ASSERT(component, kUnit);
    // Marked before the merge runs, so a nested call, or one after a failed merge, returns here.
    if (!mergedComponents_.insert(component->GetGUID()).second) return;
    IntfPtr<IInterface> source;
    if (auto* container = dynamic_cast<IqsAddInContainer*>(component)) {
        source = IntfPtr<IInterface>(container->GetImplementation().get());
    } else {
        // Whatever isn't a container must be an add-in wrapper.
        auto* wrapper = dynamic_cast<IqsAddIn*>(component);
        QS_ASSERT(wrapper, kUnit);
        source = wrapper->GetAddIn();
    }
    QS_ASSERT(source, kUnit);
    // An object that brings no images is passed over without a report.
    if (auto* addIn = dynamic_cast<IqsImageListAddIn*>(source.get())) addIn->MergeImageLists(this);
}

}  // namespace vessaro
