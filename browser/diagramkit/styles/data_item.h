#pragma once
// A text of a vertex style: one line or several cut at a separator, in its
// font on its brush, aligned in a rectangle that may follow the text's size.

#include <string>
#include <vector>

#include "browser/diagramkit/styles/style_item.h"

namespace vessaro {

enum TDCHAlign : std::uint8_t { haLeft = 0, haRight = 1, haCenter = 2 };
enum TDCVAlign : std::uint8_t { vaTop = 0, vaCenter = 1, vaBottom = 2 };

class TDCDataItem : public TDCStyleItem {
public:
    TDCDataItem() = default;
    std::string Text;
    TDCFont Font;
    TDCBrush Brush;
    bool AutoWidth = false;
    bool AutoHeight = false;
    std::uint8_t HAlign = haLeft;
    std::uint8_t VAlign = vaTop;
    // 0 one line; 1 the text cut at every Separator.
    std::uint8_t LineMode = 0;
    std::string Separator;
    // Computed when drawn.
    int LineCount = 0;

    std::unique_ptr<TDCStyleItem> Clone() const override { return std::unique_ptr<TDCStyleItem>(new TDCDataItem(*this)); }
    void WriteData(TDCValueWriter& writer) const override;
    void ReadData(TDCValueReader& reader, int version) override;
    void Draw(const TRect& bounds, const TDCPaintContext& context, TDCObject* parent) override;
    // With AutoWidth (AutoHeight) the width (height) is the content's, placed
    // by the Left (Top) coordinate's anchor.
    TRect GetItemRect(const TRect& bounds, int contentWidth, int contentHeight) const override;

    // The lines the text is drawn in.
    std::vector<std::string> Lines() const;
};

}  // namespace vessaro
