// Diagram pictures as images, files and clipboard contents.

#include "browser/qt/diagram_picture_images.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QMimeData>
#include <QPainter>
#include <memory>

#include "foundation/qt/qt_canvas.h"

namespace vessaro {

// Each side is at least 1, because an image with a side of 0 is null in Qt and cannot be painted
// on: a picture of 0 by 40 becomes 1 by 40. A picture without a Paint function gives a plain white
// image.
QImage DiagramPictureImage(const TDCClipboardPicture& picture) {
    QImage image(std::max(picture.Width, 1), std::max(picture.Height, 1), QImage::Format_RGB32);
    image.fill(Qt::white);
    if (picture.Paint) {
        // The painter lives in this block only, so it has ended by the time the image is returned.
        QPainter painter(&image);
        TQtCanvas canvas(painter);
        picture.Paint(canvas);
    }
    return image;
}

namespace {

// Writes the image through an in-memory device. The string is built with an explicit length
// because the encoded bytes may contain zeros. A format that Qt cannot write leaves it empty.
std::string Encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

std::string EncodedDiagramPicture(const TDCClipboardPicture& picture, const char* format) {
    return Encoded(DiagramPictureImage(picture), format);
}

// The functions capture nothing, so the makers may be copied and kept for as long as the caller
// likes.
TDiagramPictureMakers QtDiagramPictureMakers() {
    TDiagramPictureMakers makers;
    makers.EncodeBitmap = [](const TDCClipboardPicture& picture) { return EncodedDiagramPicture(picture, "BMP"); };
    makers.EncodePng = [](const TDCClipboardPicture& picture) { return EncodedDiagramPicture(picture, "PNG"); };
    makers.Metrics = [](const TCanvasFont& font) -> std::unique_ptr<ITextMetrics> {
        return std::make_unique<TQtTextMetrics>(font);
    };
    return makers;
}

// The drawing is rendered once, and the same image serves both the image entry and the PNG bytes.
void TQtDiagramClipboard::PutBitmap(const TDCClipboardPicture& picture) {
    const QImage image = DiagramPictureImage(picture);
    auto* data = new QMimeData;
    data->setImageData(image);
    const std::string png = Encoded(image, "PNG");
    data->setData(QString::fromLatin1(kPngMimeType), QByteArray(png.data(), static_cast<qsizetype>(png.size())));
    // The clipboard takes ownership of the data object, so it is not deleted here.
    QApplication::clipboard()->setMimeData(data);
}

// All the formats go into one data object, since each setMimeData replaces the whole clipboard;
// setting them one by one would leave only the last.
void TQtDiagramClipboard::PutFormats(const std::vector<TDCClipboardFormat>& formats) {
    auto* data = new QMimeData;
    for (const TDCClipboardFormat& format : formats)
        data->setData(QString::fromStdString(format.Name),
                      QByteArray(format.Bytes.data(), static_cast<qsizetype>(format.Bytes.size())));
    QApplication::clipboard()->setMimeData(data);
}

}  // namespace vessaro
