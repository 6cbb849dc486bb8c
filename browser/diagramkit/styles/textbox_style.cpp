// The text-box style's record and the drawing of a text box.

#include "browser/diagramkit/styles/textbox_style.h"

#include "browser/diagramkit/objects/adjacent.h"
#include "browser/diagramkit/values/scaling.h"

namespace vessaro {

// Stores a text box's style record and paints the box. The record has its own field order, shared
// by WriteStyle and ReadStyle, and leaves out the four coordinates of the base item. Draw measures
// the text with the scaled font, centres a frame on the box's reference point in screen units, and
// writes the resulting rectangle back to the box in diagram units.
void TDCTextboxStyle::WriteStyle(TDCValueWriter& writer) const {
    writer.WriteString(Name);
    writer.WriteInteger(Position);
    WritePen(writer, Pen);
    WriteBrush(writer, Brush);
    WriteFont(writer, Font);
    writer.WriteInteger(Alignment);
    writer.WriteInteger(UserByte);
    writer.WriteString(UserText);
    writer.WriteBoolean(Visible);
    writer.WriteInteger(ConnectorMode);
    writer.WriteString(Text);
    writer.WriteInteger(Distance);
    writer.WriteInteger(Angle);
}

void TDCTextboxStyle::ReadStyle(TDCValueReader& reader, int /*version*/) {
    Name = reader.ReadString();
    Position = static_cast<std::uint8_t>(reader.ReadInteger());
    Pen = ReadPen(reader);
    Brush = ReadBrush(reader);
    Font = ReadFont(reader);
    Alignment = static_cast<std::uint8_t>(reader.ReadInteger());
    UserByte = static_cast<std::uint8_t>(reader.ReadInteger());
    UserText = reader.ReadString();
    Visible = reader.ReadBoolean();
    ConnectorMode = static_cast<std::uint8_t>(reader.ReadInteger());
    Text = reader.ReadString();
    Distance = reader.ReadInteger();
    Angle = reader.ReadInteger();
}

void TDCTextboxStyle::Draw(const TRect& /*bounds*/, const TDCPaintContext& context, TDCObject* parent) {
    auto* box = dynamic_cast<TDCAdjacent*>(parent);
    // Leaving here keeps the TextRect of an earlier paint, since it is set further down.
    if (box == nullptr || Text.empty()) return;
    ICanvas& canvas = context.Canvas;
    const double f = context.ScaleFactor;
    canvas.SetPen(CanvasPen(Pen));
    canvas.SetBrush(CanvasBrush(Brush));
    canvas.SetFont(CanvasFont(Font, f));
    const int w = canvas.TextWidth(Text);
    const int h = canvas.TextHeight(Text);
    const int sx = ToScreen(box->X, context.Offset.X, f);
    const int sy = ToScreen(box->Y, context.Offset.Y, f);
    // Both halves are rounded separately, so the rectangle can be a pixel off the text width: for
    // w = 7 each half becomes 4 and the rectangle is 8 wide. The alignment below works within that
    // difference.
    const TRect rect{sx - DCRound(w * 0.5), sy - DCRound(h * 0.5), sx + DCRound(w * 0.5), sy + DCRound(h * 0.5)};
    int textLeft = rect.Left;
    if (Alignment == 1) textLeft = rect.Right - w;
    if (Alignment == 2) textLeft = rect.Left + DCRound((rect.Right - rect.Left - w) * 0.5);
    if (ConnectorMode == 0 || (ConnectorMode == 1 && box->Selected)) {
        // The connector borrows the canvas pen, which must be put back because the frame is drawn
        // with the style's own pen.
        const TCanvasPen pen = canvas.Pen();
        canvas.SetPen({context.Color, 1, TCanvasPenStyle::Dot, TCanvasPenMode::Copy});
        canvas.MoveTo({ToScreen(box->AnchorHandle->X, context.Offset.X, f),
                       ToScreen(box->AnchorHandle->Y, context.Offset.Y, f)});
        // The line runs to the centre of the text, so it has to come before the frame, whose fill
        // then covers its end.
        canvas.LineTo({sx, sy});
        canvas.SetPen(pen);
    }
    canvas.Rectangle({rect.Left - 1, rect.Top - 1, rect.Right + 2, rect.Bottom + 2});
    canvas.SetBrush({canvas.Brush().Color, TCanvasBrushStyle::Clear});
    canvas.TextOut({textLeft, rect.Top}, Text);
    // Unscaling takes a whole percentage, so 1.5 becomes 150. The offset is added after unscaling
    // because it is in diagram units, and in 64 bits so that the sum cannot overflow before
    // DCClamp.
    const int percent = DCRound(f * 100);
    box->TextRect = {DCClamp(static_cast<std::int64_t>(UnscaleValue(rect.Left, percent)) + context.Offset.X),
                     DCClamp(static_cast<std::int64_t>(UnscaleValue(rect.Top, percent)) + context.Offset.Y),
                     DCClamp(static_cast<std::int64_t>(UnscaleValue(rect.Right, percent)) + context.Offset.X),
                     DCClamp(static_cast<std::int64_t>(UnscaleValue(rect.Bottom, percent)) + context.Offset.Y)};
    // Painted last, so the handle lies over the connector and the frame.
    if (box->Selected) box->AnchorHandle->Paint(context);
}

}  // namespace vessaro
