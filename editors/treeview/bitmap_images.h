#pragma once
// Tree images from a strip of equal-sized bitmaps, drawn by index.

#include <vector>

#include "editors/treeview/tree_interfaces.h"

namespace vessaro {

class TqsTreeBitmapImages : public TInterfacedObject, public IqsTreeImages {
public:
    explicit TqsTreeBitmapImages(std::vector<TCanvasBitmap> images) : images_(std::move(images)) {}
    int GetCount() override { return static_cast<int>(images_.size()); }
    // An index outside the strip draws nothing.
    void Draw(ICanvas& canvas, int x, int y, int index) override {
        if (index < 0 || index >= GetCount()) return;
        const TCanvasBitmap& image = images_[static_cast<std::size_t>(index)];
        canvas.StretchDraw({x, y, x + image.Width, y + image.Height}, image);
    }

private:
    std::vector<TCanvasBitmap> images_;
};

}  // namespace vessaro
