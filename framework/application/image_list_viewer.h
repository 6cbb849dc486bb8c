#pragma once
// The image-list viewer's logic: the image-list system's named lists with
// their categories as a tree, and the images a list or a category shows.

#include <string>
#include <vector>

#include "framework/images/image_list_interfaces.h"

namespace vessaro {

struct ImageListViewerNode {
    std::string name;
    // A list's node holds the list, a category's node the category.
    IntfPtr<IqsQ4XImageList> list;
    IntfPtr<IqsQ4XImageListCategory> category;
    std::vector<ImageListViewerNode> categories;
};

// One node per list, in name order, with its categories in name order.
std::vector<ImageListViewerNode> ImageListTree(IqsQ4XImageLists& system);

struct ImageListViewerItem {
    int image = -1;
    // Empty for an image index without a named image.
    std::string caption;
};

struct ImageListViewerPage {
    ImageListControl* images = nullptr;
    std::vector<ImageListViewerItem> items;
};

// A list's node: every image of its control, captioned with the name of the
// list's image of that index. Raises "No physical image list." without a
// control. A category's node: its images by index, captioned with their names.
ImageListViewerPage ImageListViewerPageOf(const ImageListViewerNode& node);

}  // namespace vessaro
