#pragma once
// An image-list control: images of one size, addressed by index. The windows
// draw from it; the framework only appends to it.

#include <vector>

#include "foundation/object.h"
#include "framework/bitmap.h"

namespace vessaro {

class TqsImageListControl : public TObject {
public:
    TqsImageListControl(int width, int height) : width_(width), height_(height) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Count() const { return static_cast<int>(images_.size()); }
    const TqsBitmap& Image(int index) const { return images_.at(static_cast<size_t>(index)); }
    int Add(TqsBitmap image) {
        images_.push_back(std::move(image));
        return Count() - 1;
    }
    // Appends copies of every image of the other list.
    void AddImages(const TqsImageListControl& other) {
        const std::vector<TqsBitmap> copies = other.images_;
        images_.insert(images_.end(), copies.begin(), copies.end());
    }

private:
    int width_;
    int height_;
    std::vector<TqsBitmap> images_;
};

}  // namespace vessaro
