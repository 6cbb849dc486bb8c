/*
 * Declares a tree that runs from ImageListSystem through NamedImageList and its categories down to
 * single images, with a small collection object between levels. Calls with a path enter at
 * NamedImageList and go down; GetCategory and GetImageList lead back up. The tree holds names and
 * index numbers only, while the pictures are in an ImageListControl that is attached with
 * SetImageList. An image's number comes from SetIndex, so a registered name and its picture can
 * arrive at different times.
 */
#pragma once
// Named image lists from resources, each with named categories of named
// images, so that images are found by "category/name" instead of by index.
// Names are looked up ignoring case; iteration runs in name order. Owners
// hold their parts; the back references are plain.

#include <string>

#include "foundation/base/interface_strings.h"
#include "framework/images/image_list_interfaces.h"

namespace vessaro {

// Declared early because the parts below point back to owners that are defined after them.
class NamedImageList;
class TqsQ4XImageListCategory;

class TqsQ4XImageListImage : public TInterfacedObject, public virtual IqsQ4XImageListImage {
public:
    TqsQ4XImageListImage(TqsQ4XImageListCategory* category, std::string name);
    std::string GetName() override { return name_; }
    int GetIndex() override { return index_; }
    IntfPtr<IqsQ4XImageListCategory> GetCategory() override;
    void SetIndex(int index) override { index_ = index; }

private:
    // Plain, because the category already holds its images; a counted pointer here would close a
    // cycle that keeps both alive.
    TqsQ4XImageListCategory* category_;
    std::string name_;
    // The position in the list's control. Nothing here compares it with the control's image count,
    // so whoever sets it must keep the two in step.
    int index_ = -1;
};

class TqsQ4XImageListImages : public TInterfacedObject, public virtual IqsQ4XImageListImages {
public:
    explicit TqsQ4XImageListImages(TqsQ4XImageListCategory* category) : category_(category) {}
    IntfPtr<IqsQ4XImageListImage> GetItem(int index) override;
    IntfPtr<IqsQ4XImageListImage> Find(const std::string& name) override;
    IntfPtr<IqsQ4XImageListImage> FindOrAdd(const std::string& name) override;
    IntfPtr<IqsQ4XImageListImage> Add(const std::string& name) override;
    IntfPtr<IqsQ4XImageListImage> FindByIndex(int index) override;
    int GetCount() override { return names_.Count(); }

private:
    TqsQ4XImageListCategory* category_;
    // Keyed by the same name the image stores. The image has no way to change its name, so key and
    // name stay equal.
    TqsSortedInterfaceStrings names_;
};

class TqsQ4XImageListCategory : public TInterfacedObject, public virtual IqsQ4XImageListCategory {
public:
    TqsQ4XImageListCategory(NamedImageList* list, std::string name);
    std::string GetName() override { return name_; }
    IntfPtr<IqsQ4XImageList> GetImageList() override;
    IntfPtr<IqsQ4XImageListImages> GetImages() override { return images_; }
    void RegisterImage() override;

private:
    std::string name_;
    NamedImageList* list_;
    // Created with the category and not replaced later, so GetImages doesn't return null.
    IntfPtr<IqsQ4XImageListImages> images_;
};

class TqsQ4XImageListCategories : public TInterfacedObject, public virtual IqsQ4XImageListCategories {
public:
    explicit TqsQ4XImageListCategories(NamedImageList* list) : list_(list) {}
    int GetCount() override { return names_.Count(); }
    IntfPtr<IqsQ4XImageListCategory> GetItem(int index) override;
    IntfPtr<IqsQ4XImageListCategory> Register(const std::string& name) override;
    IntfPtr<IqsQ4XImageListCategory> Find(const std::string& name) override;

private:
    NamedImageList* list_;
    TqsSortedInterfaceStrings names_;
};

// One named list. Its categories are usable at once, with or without a control attached.
class NamedImageList : public TInterfacedObject, public virtual IqsQ4XImageList {
public:
    explicit NamedImageList(std::string name);
    ImageListControl* GetImageList() override { return control_; }
    // The control isn't owned: it must outlive this list or be replaced first. Null detaches it,
    // and FindBySize then passes over the list.
    void SetImageList(ImageListControl* control) override { control_ = control; }
    std::string GetName() override { return name_; }
    IntfPtr<IqsQ4XImageListCategories> GetCategories() override { return categories_; }
    IntfPtr<IqsQ4XImageListImage> FindImageByIndex(int index) override;
    IntfPtr<IqsQ4XImageListImage> FindImage(const std::string& path) override;
    IntfPtr<IqsQ4XImageListImage> RegisterImage(const std::string& path) override;
    int GetImageIndex(const std::string& path) override;
    IntfPtr<IqsQ4XImageListCategory> GetMainCategory() override { return main_; }

private:
    std::string name_;
    ImageListControl* control_ = nullptr;
    IntfPtr<IqsQ4XImageListCategories> categories_;
    // The "Main" category, also held by categories_. Keeping it here saves a lookup for paths
    // without a category, and a path such as "main/New" reaches the same object.
    IntfPtr<IqsQ4XImageListCategory> main_;
};

// The top level. A list it registers has no control at first, so it can be found by name right
// away but by size only after SetImageList.
class ImageListSystem : public TInterfacedObject, public virtual IqsQ4XImageLists {
public:
    int GetCount() override { return names_.Count(); }
    IntfPtr<IqsQ4XImageList> GetItem(int index) override;
    IntfPtr<IqsQ4XImageList> Register(const std::string& name) override;
    IntfPtr<IqsQ4XImageList> Find(const std::string& name) override;
    IntfPtr<IqsQ4XImageList> FindBySize(int width, int height) override;

private:
    TqsSortedInterfaceStrings names_;
};

}  // namespace vessaro
