#pragma once
// The application's numbered image lists and the manager that appends
// add-ins' images to them.

#include <map>
#include <set>
#include <string>
#include <utility>

#include "framework/components/q4x_objects.h"
#include "framework/images/image_list_interfaces.h"

namespace vessaro {

class TqsQ4XImageList : public TqsQ4XObject, public virtual IqsImageList {
public:
    // The control is not owned and must be given.
    TqsQ4XImageList(int number, std::string name, ImageListControl* control, std::string description);

    IntfPtr<IInterface> GetParent() override;
    int GetID() override { return number_; }
    std::string GetName() override { return name_; }
    std::string GetDescription() override { return description_; }
    ImageListControl* GetImageList() override { return control_; }

private:
    int number_;
    std::string name_;
    ImageListControl* control_;
    std::string description_;
};

class TqsQ4XImageLists : public TqsQ4XCollection, public virtual IqsImageLists {
public:
    void Add(IntfPtr<IqsImageList> list) override;
    IntfPtr<IqsImageList> GetItem(int index) override { return ItemAs<IqsImageList>(index); }
    IntfPtr<IqsImageList> FindByID(int number) override;
};

class TqsQ4XImageListManager : public TqsQ4XObject, public virtual IqsImageListManager,
                               public virtual IqsImplementingObject {
public:
    int MergeImageList(const TGUID& componentGuid, int listNumber, int categoryNumber,
                       ImageListControl* control) override;
    int GetImageOffset(const TGUID& componentGuid, int listNumber) override;
    void ShiftImageIndexes(const TInterfaceList* actions, int offset) override;
    TInterfacedObject* GetObject() override { return this; }

    // Names the culprit in reports while its merge runs.
    void SetCurrentComponent(IqsComponent* component) { currentComponent_ = IntfPtr<IqsComponent>(component); }
    // Once per component: an add-in container's implementation or an add-in
    // wrapper's object merges when it brings images.
    void MergeComponent(IqsComponent* component);

private:
    std::map<std::pair<TGUID, int>, int> offsets_;
    IntfPtr<IqsComponent> currentComponent_;
    std::set<TGUID> mergedComponents_;
};

}  // namespace vessaro
