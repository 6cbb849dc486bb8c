/*
 * Finds and registers images by "category/name" in a tree of lists, categories and images. A path
 * enters at NamedImageList, which splits it, picks the category and passes the bare name to that
 * category's images. Each level keeps its children by name in a sorted string list, and Register
 * returns an existing child before it creates one. Looking up with FindImage changes nothing,
 * while RegisterImage and GetImageIndex add what is missing.
 */
#include "framework/images/image_list_system.h"

#include "foundation/base/errors.h"
#include "foundation/host/dialogs.h"

namespace vessaro {

namespace {

const char* const kUnit = "QS_Q4XImageListSystem_Imp";

// The string lists store plain IInterface pointers, and this brings back the real type. Null stays
// null, which is how a name that isn't found reaches the callers of Find.
template <class I>
IntfPtr<I> As(const IntfPtr<IInterface>& item) {
    return IntfPtr<I>(dynamic_cast<I*>(item.get()));
}

// Splits "category/name"; an empty category part counts as missing.
void SplitPath(const std::string& path, std::string& category, std::string& name) {
    // Only the first slash splits: "Bar/New/Small" is category "Bar" and name "New/Small". "Bar/"
    // leaves the name empty, which the callers turn into null.
    const size_t slash = path.find('/');
    if (slash == std::string::npos) {
        category.clear();
        name = path;
    } else {
        category = path.substr(0, slash);
        name = path.substr(slash + 1);
    }
}

}  // namespace

TqsQ4XImageListImage::TqsQ4XImageListImage(TqsQ4XImageListCategory* category, std::string name)
    : category_(category), name_(std::move(name)) {
    // GetCategory hands this pointer out, so an image can't exist without its category.
    QS_ASSERT(category_, kUnit);
}

IntfPtr<IqsQ4XImageListCategory> TqsQ4XImageListImage::GetCategory() {
    // Made from the plain back pointer, so the category must still be alive when this is called.
    return IntfPtr<IqsQ4XImageListCategory>(category_);
}

IntfPtr<IqsQ4XImageListImage> TqsQ4XImageListImages::GetItem(int index) {
    return As<IqsQ4XImageListImage>(names_.GetInterface(index));
}

IntfPtr<IqsQ4XImageListImage> TqsQ4XImageListImages::Find(const std::string& name) {
    return As<IqsQ4XImageListImage>(names_.InterfaceOf(name));
}

IntfPtr<IqsQ4XImageListImage> TqsQ4XImageListImages::FindOrAdd(const std::string& name) {
    IntfPtr<IqsQ4XImageListImage> image = Find(name);
    return image ? image : Add(name);
}

IntfPtr<IqsQ4XImageListImage> TqsQ4XImageListImages::Add(const std::string& name) {
    IntfPtr<IqsQ4XImageListImage> image(new TqsQ4XImageListImage(category_, name));
    // The entry in names_ keeps the image alive after the caller lets go of the returned pointer.
    names_.AddWithInterface(name, IntfPtr<IInterface>(image.get()));
    return image;
}

// Walks the images in name order and returns the first match. Index -1 therefore finds the first
// image that has no index yet.
IntfPtr<IqsQ4XImageListImage> TqsQ4XImageListImages::FindByIndex(int index) {
    for (int i = 0; i < names_.Count(); ++i) {
        IntfPtr<IqsQ4XImageListImage> image = GetItem(i);
        if (image->GetIndex() == index) return image;
    }
    return nullptr;
}

// The images object only stores the pointer it gets here, so passing it before construction has
// finished does no harm.
TqsQ4XImageListCategory::TqsQ4XImageListCategory(NamedImageList* list, std::string name)
    : name_(std::move(name)), list_(list), images_(new TqsQ4XImageListImages(this)) {}

IntfPtr<IqsQ4XImageList> TqsQ4XImageListCategory::GetImageList() { return IntfPtr<IqsQ4XImageList>(list_); }

void TqsQ4XImageListCategory::RegisterImage() { ShowNotImplemented("TqsQ4XImageListCategory.RegisterImage"); }

IntfPtr<IqsQ4XImageListCategory> TqsQ4XImageListCategories::GetItem(int index) {
    return As<IqsQ4XImageListCategory>(names_.GetInterface(index));
}

IntfPtr<IqsQ4XImageListCategory> TqsQ4XImageListCategories::Register(const std::string& name) {
    // Makes registering repeatable: a second call with the same name gets the same category with
    // its images.
    if (IntfPtr<IqsQ4XImageListCategory> found = Find(name)) return found;
    IntfPtr<IqsQ4XImageListCategory> category(new TqsQ4XImageListCategory(list_, name));
    names_.AddWithInterface(name, IntfPtr<IInterface>(category.get()));
    return category;
}

IntfPtr<IqsQ4XImageListCategory> TqsQ4XImageListCategories::Find(const std::string& name) {
    return As<IqsQ4XImageListCategory>(names_.InterfaceOf(name));
}

NamedImageList::NamedImageList(std::string name)
    : name_(std::move(name)), categories_(new TqsQ4XImageListCategories(this)) {
    // Done in the body because categories_ has to exist first. From here on main_ is set, and
    // FindImage and RegisterImage use it without a check.
    main_ = categories_->Register("Main");
}

// Categories are searched in name order, so when two images share an index, the one in the earlier
// category is returned.
IntfPtr<IqsQ4XImageListImage> NamedImageList::FindImageByIndex(int index) {
    for (int i = 0; i < categories_->GetCount(); ++i) {
        if (IntfPtr<IqsQ4XImageListImage> image = categories_->GetItem(i)->GetImages()->FindByIndex(index))
            return image;
    }
    return nullptr;
}

// Falls back to the main category when the named category is missing or lacks the image: "Bar/New"
// can return the "New" of "Main".
IntfPtr<IqsQ4XImageListImage> NamedImageList::FindImage(const std::string& path) {
    std::string categoryName, name;
    SplitPath(path, categoryName, name);
    if (name.empty()) return nullptr;
    if (!categoryName.empty()) {
        if (IntfPtr<IqsQ4XImageListCategory> category = categories_->Find(categoryName)) {
            if (IntfPtr<IqsQ4XImageListImage> image = category->GetImages()->Find(name)) return image;
        }
    }
    return main_->GetImages()->Find(name);
}

// Unlike FindImage it has no fallback: "Bar/New" creates the category and the image when needed,
// even if "Main" already has a "New". A new image starts with index -1.
IntfPtr<IqsQ4XImageListImage> NamedImageList::RegisterImage(const std::string& path) {
    std::string categoryName, name;
    SplitPath(path, categoryName, name);
    if (name.empty()) return nullptr;
    IntfPtr<IqsQ4XImageListCategory> category = categoryName.empty() ? main_ : categories_->Register(categoryName);
    return category->GetImages()->FindOrAdd(name);
}

// Goes through RegisterImage, so asking for an unknown path adds it and returns -1. Use FindImage
// to look without adding.
int NamedImageList::GetImageIndex(const std::string& path) {
    IntfPtr<IqsQ4XImageListImage> image = RegisterImage(path);
    return image ? image->GetIndex() : -1;
}

IntfPtr<IqsQ4XImageList> ImageListSystem::GetItem(int index) {
    return As<IqsQ4XImageList>(names_.GetInterface(index));
}

IntfPtr<IqsQ4XImageList> ImageListSystem::Register(const std::string& name) {
    if (IntfPtr<IqsQ4XImageList> found = Find(name)) return found;
    IntfPtr<IqsQ4XImageList> list(new NamedImageList(name));
    names_.AddWithInterface(name, IntfPtr<IInterface>(list.get()));
    return list;
}

IntfPtr<IqsQ4XImageList> ImageListSystem::Find(const std::string& name) {
    return As<IqsQ4XImageList>(names_.InterfaceOf(name));
}

IntfPtr<IqsQ4XImageList> ImageListSystem::FindBySize(int width, int height) {
    // The exact pass must finish over all lists first, or a larger list earlier in name order
    // would win over an exact one.
    for (int i = 0; i < GetCount(); ++i) {
        IntfPtr<IqsQ4XImageList> list = GetItem(i);
        ImageListControl* control = list->GetImageList();
        if (control && control->Width() == width && control->Height() == height) return list;
    }
    // Takes the first list that is large enough, not the closest. For 16 x 16, a 32 x 32 list
    // named "A" wins over a 24 x 24 list named "B". Lists without a control are skipped in both
    // passes.
    for (int i = 0; i < GetCount(); ++i) {
        IntfPtr<IqsQ4XImageList> list = GetItem(i);
        ImageListControl* control = list->GetImageList();
        if (control && control->Width() >= width && control->Height() >= height) return list;
    }
    return nullptr;
}

}  // namespace vessaro
