#pragma once
// The application's numbered image lists, the manager that merges add-ins'
// images into them, and the system of named image lists from resources.

#include <string>

#include "foundation/base/guid.h"
#include "foundation/base/interface_list.h"
#include "foundation/base/object.h"
#include "framework/components/application_interfaces.h"
#include "framework/images/image_list_control.h"

namespace vessaro {

class IqsImageList : public virtual IqsQ4XObject {
public:
    static constexpr TGUID IID = TGUID::Parse("{35DF40B3-BDBF-11D2-9565-0080ADC83DCD}");
    virtual int GetID() = 0;
    virtual std::string GetName() = 0;
    virtual std::string GetDescription() = 0;
    virtual ImageListControl* GetImageList() = 0;
};

class IqsImageLists : public virtual IqsQ4XCollection {
public:
    static constexpr TGUID IID = TGUID::Parse("{35DF40B2-BDBF-11D2-9565-0080ADC83DCD}");
    virtual void Add(IntfPtr<IqsImageList> list) = 0;
    virtual IntfPtr<IqsImageList> GetItem(int index) = 0;
    virtual IntfPtr<IqsImageList> FindByID(int number) = 0;
};

// An action whose image index can be shifted.
class ImageIndexed : public virtual IInterface {
public:
    virtual int GetImageIndex() = 0;
    virtual void SetImageIndex(int index) = 0;
};

class IqsImageListManager : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{81C630DC-F23B-11D1-9417-0080ADC83DCD}");
    // Appends the control's images to the application list of that number
    // once per component and list; the offset where they landed, -1 on failure.
    virtual int MergeImageList(const TGUID& componentGuid, int listNumber, int categoryNumber,
                               ImageListControl* control) = 0;
    // -1 when nothing was merged for them.
    virtual int GetImageOffset(const TGUID& componentGuid, int listNumber) = 0;
    // Entries that are not ImageIndexed are left alone.
    virtual void ShiftImageIndexes(const TInterfaceList* actions, int offset) = 0;
};

// Brings images: calls MergeImageList and ShiftImageIndexes.
class IqsImageListAddIn : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{F9C5A442-CF03-11D2-957F-0080ADC83DCD}");
    virtual void MergeImageLists(IqsImageListManager* manager) = 0;
};

class IqsQ4XImageList;
class IqsQ4XImageListCategory;
class IqsQ4XImageListCategories;
class IqsQ4XImageListImages;

class IqsQ4XImageListImage : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{144358C6-7E7C-11D4-986C-0080ADC83DCD}");
    virtual std::string GetName() = 0;
    // -1 until set.
    virtual int GetIndex() = 0;
    virtual IntfPtr<IqsQ4XImageListCategory> GetCategory() = 0;
    virtual void SetIndex(int index) = 0;
};

class IqsQ4XImageListImages : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{144358C5-7E7C-11D4-986C-0080ADC83DCD}");
    virtual IntfPtr<IqsQ4XImageListImage> GetItem(int index) = 0;
    virtual IntfPtr<IqsQ4XImageListImage> Find(const std::string& name) = 0;
    virtual IntfPtr<IqsQ4XImageListImage> FindOrAdd(const std::string& name) = 0;
    // No check for duplicates.
    virtual IntfPtr<IqsQ4XImageListImage> Add(const std::string& name) = 0;
    virtual IntfPtr<IqsQ4XImageListImage> FindByIndex(int index) = 0;
    virtual int GetCount() = 0;
};

class IqsQ4XImageListCategory : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{144358C4-7E7C-11D4-986C-0080ADC83DCD}");
    virtual std::string GetName() = 0;
    virtual IntfPtr<IqsQ4XImageList> GetImageList() = 0;
    virtual IntfPtr<IqsQ4XImageListImages> GetImages() = 0;
    // Shows the not-implemented notice.
    virtual void RegisterImage() = 0;
};

class IqsQ4XImageListCategories : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{144358C3-7E7C-11D4-986C-0080ADC83DCD}");
    virtual int GetCount() = 0;
    virtual IntfPtr<IqsQ4XImageListCategory> GetItem(int index) = 0;
    virtual IntfPtr<IqsQ4XImageListCategory> Register(const std::string& name) = 0;
    virtual IntfPtr<IqsQ4XImageListCategory> Find(const std::string& name) = 0;
};

// Paths are category "/" image name; without a category, "Main".
class IqsQ4XImageList : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{144358C2-7E7C-11D4-986C-0080ADC83DCD}");
    virtual ImageListControl* GetImageList() = 0;
    virtual void SetImageList(ImageListControl* control) = 0;
    virtual std::string GetName() = 0;
    virtual IntfPtr<IqsQ4XImageListCategories> GetCategories() = 0;
    virtual IntfPtr<IqsQ4XImageListImage> FindImageByIndex(int index) = 0;
    virtual IntfPtr<IqsQ4XImageListImage> FindImage(const std::string& path) = 0;
    virtual IntfPtr<IqsQ4XImageListImage> RegisterImage(const std::string& path) = 0;
    // -1 also for a path without an image name.
    virtual int GetImageIndex(const std::string& path) = 0;
    virtual IntfPtr<IqsQ4XImageListCategory> GetMainCategory() = 0;
};

class IqsQ4XImageLists : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{144358C1-7E7C-11D4-986C-0080ADC83DCD}");
    virtual int GetCount() = 0;
    virtual IntfPtr<IqsQ4XImageList> GetItem(int index) = 0;
    virtual IntfPtr<IqsQ4XImageList> Register(const std::string& name) = 0;
    virtual IntfPtr<IqsQ4XImageList> Find(const std::string& name) = 0;
    // An exact size first, else the first at least as large.
    virtual IntfPtr<IqsQ4XImageList> FindBySize(int width, int height) = 0;
};

}  // namespace vessaro
