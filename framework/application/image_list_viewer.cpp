// The image-list viewer's tree and pages.

#include "framework/application/image_list_viewer.h"

#include "foundation/base/errors.h"

namespace vessaro {

namespace {
const char* const kUnit = "F_NewImageListBrowser";
}  // namespace

// The tree is a snapshot of the system at the time of the call: lists or categories added later
// appear once it is built again. The order is the one GetItem gives.
std::vector<ImageListViewerNode> ImageListTree(IqsQ4XImageLists& system) {
    std::vector<ImageListViewerNode> tree;
    for (int i = 0; i < system.GetCount(); ++i) {
        IntfPtr<IqsQ4XImageList> list = system.GetItem(i);
        ImageListViewerNode node{list->GetName(), list, nullptr, {}};
        IntfPtr<IqsQ4XImageListCategories> categories = list->GetCategories();
        for (int j = 0; j < categories->GetCount(); ++j) {
            IntfPtr<IqsQ4XImageListCategory> category = categories->GetItem(j);
            // The list stays null here, which is how ImageListViewerPageOf tells a category's node
            // from a list's.
            node.categories.push_back(ImageListViewerNode{category->GetName(), nullptr, category, {}});
        }
        tree.push_back(std::move(node));
    }
    return tree;
}

ImageListViewerPage ImageListViewerPageOf(const ImageListViewerNode& node) {
    ImageListViewerPage page;
    if (node.list) {
        page.images = node.list->GetImageList();
        if (!page.images) throw Exception("No physical image list.");
        for (int index = 0; index < page.images->Count(); ++index) {
            IntfPtr<IqsQ4XImageListImage> image = node.list->FindImageByIndex(index);
            // An index without a named image still gets an item, so in a list's page the item at
            // place n shows image n.
            page.items.push_back(ImageListViewerItem{index, image ? image->GetName() : std::string()});
        }
        return page;
    }
    QS_ASSERT(node.category, kUnit);
    IntfPtr<IqsQ4XImageList> list = node.category->GetImageList();
    // A missing list or control leaves images null but the items are still filled, where a list's
    // node raises.
    page.images = list ? list->GetImageList() : nullptr;
    IntfPtr<IqsQ4XImageListImages> images = node.category->GetImages();
    for (int i = 0; i < images->GetCount(); ++i) {
        IntfPtr<IqsQ4XImageListImage> image = images->GetItem(i);
        // The image's own index counts here, not its place: the first image of a category may be
        // image 7 of the control.
        page.items.push_back(ImageListViewerItem{image->GetIndex(), image->GetName()});
    }
    return page;
}

}  // namespace vessaro
