#pragma once
// The diagram box's pictures through Qt: a drawing rendered into an image
// (BMP and PNG files in memory), the screen's text metrics for metafiles,
// and the system clipboard the box copies to.

#include <QImage>
#include <string>
#include <vector>

#include "browser/diagram_pictures.h"

namespace vessaro {

// The drawing on a white image of its size.
QImage DiagramPictureImage(const TDCClipboardPicture& picture);
// The image as a file of the format ("BMP", "PNG").
std::string EncodedDiagramPicture(const TDCClipboardPicture& picture, const char* format);
// BMP and PNG through Qt, metafile text measured in the screen's fonts.
TDiagramPictureMakers QtDiagramPictureMakers();

// The application's clipboard. A bitmap goes on as an image with its PNG
// beside it; formats go on as their bytes.
class TQtDiagramClipboard : public IDCClipboard {
public:
    void PutBitmap(const TDCClipboardPicture& picture) override;
    void PutFormats(const std::vector<TDCClipboardFormat>& formats) override;
};

}  // namespace vessaro
