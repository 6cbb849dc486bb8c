#pragma once
// Pictures of an image-list control's images for the windows, and the way
// back: a picture drawn in Qt as a bitmap an image list can hold.

#include <QImage>
#include <QPixmap>

#include "framework/images/image_list_control.h"

namespace vessaro {

// The image with its mask applied; a null pixmap for an index out of range.
QPixmap PixmapOf(const ImageListControl& images, int index);
// A 32-bit bitmap of the image's pixels, alpha kept.
TqsBitmap BitmapOf(const QImage& image);

}  // namespace vessaro
