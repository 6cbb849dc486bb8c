#pragma once
// The style of one text box on an edge: its text, pen, brush and font, where
// it sits against its anchor, and its own stored record (without the base
// record of the other items).

#include <string>

#include "browser/diagramkit/styles/style_item.h"

namespace vessaro {

class TDCTextboxStyle : public TDCStyleItem {
public:
    TDCTextboxStyle() = default;
    std::string Text;
    TDCPen Pen;
    TDCBrush Brush;
    TDCFont Font;
    std::int32_t Distance = 0;
    std::int32_t Angle = 0;
    std::uint8_t UserByte = 0;
    std::string UserText;
    std::uint8_t Alignment = 0;  // 0 left, 1 right, 2 centre
    std::uint8_t Position = 0;   // 0 first, 1 middle, 2 last segment
    // 0 the connector is always drawn, 1 only while selected, else never.
    std::uint8_t ConnectorMode = 0;

    std::unique_ptr<TDCStyleItem> Clone() const override {
        return std::unique_ptr<TDCStyleItem>(new TDCTextboxStyle(*this));
    }
    // Name, Position, pen, brush, font, Alignment, UserByte, UserText,
    // Visible, ConnectorMode, Text, Distance, Angle.
    void WriteStyle(TDCValueWriter& writer) const;
    void ReadStyle(TDCValueReader& reader, int version);
    // Paints the text box `parent` (an adjacent; nothing for another
    // object): the framed text centred on its reference point, aligned
    // inside the frame, the dotted connector to its anchor by ConnectorMode,
    // and its anchor handle when selected; stores the text rectangle in
    // diagram units. The bounds are not used.
    void Draw(const TRect& bounds, const TDCPaintContext& context, TDCObject* parent) override;
};

}  // namespace vessaro
