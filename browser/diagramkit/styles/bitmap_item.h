#pragma once
// A picture of a vertex style, stretched into its rectangle, keeping its
// aspect when asked to.

#include "browser/diagramkit/styles/style_item.h"

namespace vessaro {

class TDCBitmapItem : public TDCStyleItem {
public:
    // Nameless, all four coordinates 0 from the start.
    TDCBitmapItem();
    // Pixels as stored (system colours included).
    TCanvasBitmap Bitmap;
    bool KeepAspect = true;

    std::unique_ptr<TDCStyleItem> Clone() const override {
        return std::unique_ptr<TDCStyleItem>(new TDCBitmapItem(*this));
    }
    // Width, height, the pixels column by column, KeepAspect.
    void WriteData(TDCValueWriter& writer) const override;
    void ReadData(TDCValueReader& reader, int version) override;
    void Draw(const TRect& bounds, const TDCPaintContext& context, TDCObject* parent) override;
};

}  // namespace vessaro
