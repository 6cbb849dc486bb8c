#pragma once
// A titled list of a vertex style: a caption band and rows of entries, each
// with an optional picture from the item's own image list, and "..." at the
// corner when rows do not fit.

#include <string>
#include <vector>

#include "browser/diagramkit/styles/style_item.h"

namespace vessaro {

class TDCListDataItem : public TDCStyleItem {
public:
    TDCListDataItem();
    std::string Caption = "untitled";
    std::uint8_t CaptionAlign = 0;  // 0 left, 1 right, 2 centre
    std::int32_t ListIndex = -1;
    // "text=image number" (-1 for no image).
    std::vector<std::string> Entries;
    int ImageWidth = 0;
    int ImageHeight = 0;
    std::vector<TCanvasBitmap> Images;
    std::int32_t ImageGap = 0;
    // A two-letter kind code ("DI", "BI", "Dt"), a blank and an item name:
    // the item the list starts below.
    std::string Reference = "   <none>";
    bool ShowMore = false;
    TDCBrush CaptionBrush;
    TDCBrush ListBrush;
    TDCPen Pen;
    TDCFont CaptionFont;
    TDCFont ListFont;
    // Set by the vertex style's layout.
    int TopOffset = 0;

    std::string ReferenceCode() const { return Reference.substr(0, 2); }
    std::string ReferenceName() const { return Reference.size() > 3 ? Reference.substr(3) : std::string(); }

    std::unique_ptr<TDCStyleItem> Clone() const override {
        return std::unique_ptr<TDCStyleItem>(new TDCListDataItem(*this));
    }
    void WriteData(TDCValueWriter& writer) const override;
    void ReadData(TDCValueReader& reader, int version) override;
    // An entry whose image number is not a whole number raises.
    void Draw(const TRect& bounds, const TDCPaintContext& context, TDCObject* parent) override;
};

}  // namespace vessaro
