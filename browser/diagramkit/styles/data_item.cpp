// Data items: their record, their rectangle and their lines of text.

#include "browser/diagramkit/styles/data_item.h"

#include "browser/diagramkit/values/scaling.h"

namespace vessaro {

// Stores a text item and draws its text, whole or cut into lines. Draw splits the text, measures
// the longest line and hands that size to GetItemRect, which uses it on the automatic axes; the
// lines are then aligned inside the resulting rectangle. Writing and reading pass through the
// fields in one order, which must stay the same on both sides. LineCount is a result of drawing
// and is not stored.
void TDCDataItem::WriteData(TDCValueWriter& writer) const {
    WriteBase(writer);
    writer.WriteString(Text);
    WriteFont(writer, Font);
    WriteBrush(writer, Brush);
    writer.WriteInteger(HAlign);
    writer.WriteInteger(VAlign);
    writer.WriteBoolean(AutoWidth);
    writer.WriteBoolean(AutoHeight);
    writer.WriteInteger(LineMode);
    writer.WriteString(Separator);
}

// The alignments and the line mode keep just the low byte of the stored integer and are not
// checked here. Drawing treats unknown codes as left, top and a single line.
void TDCDataItem::ReadData(TDCValueReader& reader, int /*version*/) {
    ReadBase(reader);
    Text = reader.ReadString();
    Font = ReadFont(reader);
    Brush = ReadBrush(reader);
    HAlign = static_cast<std::uint8_t>(reader.ReadInteger());
    VAlign = static_cast<std::uint8_t>(reader.ReadInteger());
    AutoWidth = reader.ReadBoolean();
    AutoHeight = reader.ReadBoolean();
    LineMode = static_cast<std::uint8_t>(reader.ReadInteger());
    Separator = reader.ReadString();
}

namespace {

// One side's start and end along a span: automatic sizes take the content's
// size where the anchor puts it.
void AutoSpan(const TDCCoordinate& first, int span, int content, int& start, int& end) {
    // A relative value is a percentage of the span: 25 in a span of 200 gives 50.
    const std::int64_t v = first.Relative ? DCRound(first.Value * (span * 0.01)) : first.Value;
    if (first.Anchor == anCenter) {
        // The value shifts the content from the middle: value 0, span 200 and content 50 give 75
        // to 125.
        start = DCRound(static_cast<double>(v) + span * 0.5 - content * 0.5);
        end = DCClamp(std::int64_t{start} + content);
    } else if (first.Anchor == anEnd) {
        // The value counts from the far edge, so a negative one stays inside: -10 in a span of 200
        // with content 50 gives 140 to 190.
        end = DCClamp(span + v);
        start = DCClamp(std::int64_t{end} - content);
    } else {
        start = static_cast<int>(v);
        end = DCClamp(v + content);
    }
}

}  // namespace

// The base resolves all four sides first; an automatic axis then replaces both of its sides, so
// Right or Bottom has no effect there. The result is relative to the corner of bounds.
TRect TDCDataItem::GetItemRect(const TRect& bounds, int contentWidth, int contentHeight) const {
    TRect r = TDCStyleItem::GetItemRect(bounds, contentWidth, contentHeight);
    if (AutoWidth) AutoSpan(Left, bounds.Right - bounds.Left, contentWidth, r.Left, r.Right);
    if (AutoHeight) AutoSpan(Top, bounds.Bottom - bounds.Top, contentHeight, r.Top, r.Bottom);
    return r;
}

// There is at least one line, even for an empty text, and Draw relies on that when it indexes the
// longest. Empty pieces are kept: "a;b;;c" cut at ";" gives "a", "b", "" and "c", and a separator
// at the end adds an empty last line.
std::vector<std::string> TDCDataItem::Lines() const {
    if (LineMode != 1 || Separator.empty()) return {Text};
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = Text.find(Separator, start);
        if (at == std::string::npos) break;
        lines.push_back(Text.substr(start, at - start));
        start = at + Separator.size();
    }
    lines.push_back(Text.substr(start));
    return lines;
}

void TDCDataItem::Draw(const TRect& bounds, const TDCPaintContext& context, TDCObject* /*parent*/) {
    if (!Visible) return;
    ICanvas& canvas = context.Canvas;
    const double f = context.ScaleFactor;
    // The font must be set before any text is measured, because the widths and heights below
    // depend on it.
    canvas.SetFont(CanvasFont(Font, f));
    canvas.SetBrush(CanvasBrush(Brush));
    const std::vector<std::string> lines = Lines();
    LineCount = static_cast<int>(lines.size());
    std::size_t longest = 0;
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (canvas.TextWidth(lines[i]) > canvas.TextWidth(lines[longest])) longest = i;
    const int percent = DCRound(f * 100);
    // Text is measured in the scaled font, while the item's rectangle is in unscaled units, so the
    // sizes are converted back before the layout.
    const int w = UnscaleValue(canvas.TextWidth(lines[longest]), percent);
    const int h = UnscaleValue(canvas.TextHeight(lines[longest]), percent);
    const TRect r = GetItemRect(bounds, w, DCClamp(std::int64_t{h} * LineCount));
    const TRect clip = ScreenItemRect(bounds, r, context);
    for (int i = 0; i < LineCount; ++i) {
        const std::string& line = lines[static_cast<std::size_t>(i)];
        const int wi = UnscaleValue(canvas.TextWidth(line), percent);
        const int hi = UnscaleValue(canvas.TextHeight(line), percent);
        const std::int64_t width = std::int64_t{r.Right} - r.Left;
        const std::int64_t height = std::int64_t{r.Bottom} - r.Top;
        std::int64_t x = 0;
        if (HAlign == haRight)
            x = width - wi;
        else if (HAlign == haCenter)
            x = DCRound(static_cast<double>(width) * 0.5 - wi * 0.5);
        // Lines are stacked by line height. With height 100 and three lines of 20, top alignment
        // gives 0, 20, 40, centre gives 20, 40, 60 and bottom gives 40, 60, 80.
        std::int64_t y = std::int64_t{i} * h;
        if (VAlign == vaCenter)
            y = DCRound(static_cast<double>(height) * 0.5 - (LineCount * 0.5 - i) * hi);
        else if (VAlign == vaBottom)
            y = height - std::int64_t{LineCount - i} * hi;
        // The item's brush serves the first line alone. All lines share one clip rectangle, so a
        // filled background on a later line could cover those already drawn.
        if (i == 1) {
            TCanvasBrush clear = canvas.Brush();
            clear.Style = TCanvasBrushStyle::Clear;
            canvas.SetBrush(clear);
        }
        canvas.TextRect(clip,
                        {ToScreen(std::int64_t{bounds.Left} + r.Left + x, context.Offset.X, f),
                         ToScreen(std::int64_t{bounds.Top} + r.Top + y, context.Offset.Y, f)},
                        line);
    }
}

}  // namespace vessaro
