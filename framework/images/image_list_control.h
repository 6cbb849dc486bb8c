#pragma once
// An image-list control: images of one size, addressed by index. The windows
// draw from it; the framework only appends to it.

#include <vector>

#include "foundation/base/object.h"
#include "framework/images/bitmap.h"

namespace vessaro {

class ImageListControl : public TObject {
public:
    ImageListControl(int width, int height) : width_(width), height_(height) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    int Count() const { return static_cast<int>(images_.size()); }
    const TqsBitmap& Image(int index) const { return images_.at(static_cast<size_t>(index)); }
    int Add(TqsBitmap image) { return Add(std::move(image), TqsBitmap()); }
    // The mask is as large as the image; its pixels of index 1 mark where the
    // image is transparent.
    int Add(TqsBitmap image, TqsBitmap mask) {
        images_.push_back(std::move(image));
        masks_.push_back(std::move(mask));
        return Count() - 1;
    }
    // Nil when the image was added without a mask.
    const TqsBitmap* Mask(int index) const {
        const TqsBitmap& mask = masks_.at(static_cast<size_t>(index));
        return mask.Width > 0 ? &mask : nullptr;
    }
    // Appends copies of every image of the other list, with their masks.
    void AddImages(const ImageListControl& other) {
        const std::vector<TqsBitmap> copies = other.images_;
        const std::vector<TqsBitmap> maskCopies = other.masks_;
        images_.insert(images_.end(), copies.begin(), copies.end());
        masks_.insert(masks_.end(), maskCopies.begin(), maskCopies.end());
    }

private:
    int width_;
    int height_;
    std::vector<TqsBitmap> images_;
    std::vector<TqsBitmap> masks_;
};

}  // namespace vessaro
