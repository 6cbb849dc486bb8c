// List items: their record and their caption band and rows.

#include "browser/diagramkit/styles/list_data_item.h"

#include <charconv>

#include "browser/diagramkit/values/scaling.h"
#include "foundation/base/errors.h"

namespace vessaro {

// Stores a titled list and draws it as a caption band above rows of text with optional pictures.
// Draw works out the item's rectangle, lowered by TopOffset, paints the caption and then the
// list's frame, and places the rows by the height of the list font. SplitEntry parses each entry
// during drawing, so a malformed entry is accepted on reading and raises only when the visible
// item is drawn. TopOffset comes from the layout and is not stored.
TDCListDataItem::TDCListDataItem() {
    CaptionFont.Size = 10;
    ListFont.Size = 8;
}

void TDCListDataItem::WriteData(TDCValueWriter& writer) const {
    WriteBase(writer);
    writer.WriteString(Caption);
    writer.WriteInteger(CaptionAlign);
    writer.WriteInteger(ListIndex);
    writer.WriteInteger(ImageGap);
    writer.WriteString(Reference);
    writer.WriteListBegin();
    for (const std::string& entry : Entries) writer.WriteString(entry);
    writer.WriteListEnd();
    WriteFont(writer, CaptionFont);
    WriteFont(writer, ListFont);
    WriteBrush(writer, CaptionBrush);
    WriteBrush(writer, ListBrush);
    WritePen(writer, Pen);
    writer.WriteBoolean(ShowMore);
    // The size is written once, ahead of the pictures, and the reader applies it to each of them.
    // All images must therefore have this size.
    writer.WriteInteger(ImageWidth);
    writer.WriteInteger(ImageHeight);
    writer.WriteListBegin();
    for (const TCanvasBitmap& image : Images) WriteBitmapPixels(writer, image);
    writer.WriteListEnd();
}

// Follows the order of WriteData. Both lists are emptied first, so reading into a used item does
// not add to its old entries or images.
void TDCListDataItem::ReadData(TDCValueReader& reader, int /*version*/) {
    ReadBase(reader);
    Caption = reader.ReadString();
    CaptionAlign = static_cast<std::uint8_t>(reader.ReadInteger());
    ListIndex = reader.ReadInteger();
    ImageGap = reader.ReadInteger();
    Reference = reader.ReadString();
    Entries.clear();
    reader.ReadListBegin();
    while (!reader.EndOfList()) Entries.push_back(reader.ReadString());
    reader.ReadListEnd();
    CaptionFont = ReadFont(reader);
    ListFont = ReadFont(reader);
    CaptionBrush = ReadBrush(reader);
    ListBrush = ReadBrush(reader);
    Pen = ReadPen(reader);
    ShowMore = reader.ReadBoolean();
    ReadBitmapSize(reader, ImageWidth, ImageHeight);
    Images.clear();
    reader.ReadListBegin();
    while (!reader.EndOfList()) {
        // An image list of empty images would never end the list.
        if (static_cast<std::int64_t>(ImageWidth) * ImageHeight == 0)
            throw EDCValueError("The list item \"" + Name + "\" holds images of no pixels before byte " +
                                std::to_string(reader.Position()));
        // The product is taken in 64 bits, as two large sides could overflow an int. A 16 x 16
        // image is checked as 256 pixels of at least two bytes, before any bitmap is read.
        reader.CheckCount(static_cast<std::int64_t>(ImageWidth) * ImageHeight, 2, "image's pixel count");
        Images.push_back(ReadBitmap(reader, ImageWidth, ImageHeight));
    }
    reader.ReadListEnd();
}

namespace {

// The shown text and the image number of an entry "text=number".
void SplitEntry(const std::string& entry, std::string& text, int& image) {
    // The first "=" splits the entry, so "a=b=3" leaves "b=3" as the number and raises. Without
    // "=" the whole entry is both text and number: "7" shows "7" with image 7, while "abc" raises.
    const std::size_t equals = entry.find('=');
    text = equals == std::string::npos ? entry : entry.substr(0, equals);
    const std::string number = equals == std::string::npos ? entry : entry.substr(equals + 1);
    const char* first = number.data();
    const char* last = first + number.size();
    const auto [end, error] = std::from_chars(first, last, image);
    // The number must use up all the characters: "-1" passes, but "3x", " 3" and values beyond int
    // are refused.
    if (number.empty() || error != std::errc() || end != last)
        throw Exception("'" + number + "' is not a valid integer value (list entry \"" + entry + "\")");
}

}  // namespace

void TDCListDataItem::Draw(const TRect& bounds, const TDCPaintContext& context, TDCObject* /*parent*/) {
    if (!Visible) return;
    ICanvas& canvas = context.Canvas;
    const double f = context.ScaleFactor;
    auto S = [f](std::int64_t value) { return DCRound(static_cast<double>(value) * f); };
    canvas.SetPen(CanvasPen(Pen));
    TRect moved = bounds;
    // Lowering the top shortens the span, and the result is then moved down by the same amount.
    // With bounds 0 to 100 and an offset of 20, an item filling the span resolves to 0 to 80 and
    // ends up at 20 to 100, so its bottom stays in place.
    moved.Top = DCClamp(std::int64_t{moved.Top} + TopOffset);
    TRect r = GetItemRect(moved, moved.Right - moved.Left, moved.Bottom - moved.Top);
    r.Top = DCClamp(std::int64_t{r.Top} + TopOffset);
    r.Bottom = DCClamp(std::int64_t{r.Bottom} + TopOffset);
    const std::int64_t x0 = std::int64_t{bounds.Left} + r.Left - context.Offset.X;
    const std::int64_t y0 = std::int64_t{bounds.Top} + r.Top - context.Offset.Y;
    const std::int64_t xr = std::int64_t{bounds.Left} + r.Right - context.Offset.X;
    const std::int64_t yb = std::int64_t{bounds.Top} + r.Bottom - context.Offset.Y;
    const int percent = DCRound(f * 100);
    int band = 0;  // hc + 4 with a caption
    int listTop = S(y0 + 2);  // the list's top in screen pixels
    if (!Caption.empty()) {
        canvas.SetBrush(CanvasBrush(CaptionBrush));
        canvas.SetFont(CanvasFont(CaptionFont, f));
        // Text heights are already in screen pixels, so they are added after scaling. With y0 10,
        // a factor of 2 and hc 30, the title runs from 20 to 58 and the first row starts at 60.
        const int hc = canvas.TextHeight("Xy");
        const TRect title{S(x0), S(y0), S(xr), DCClamp(std::int64_t{S(y0 + 2)} + hc + 4)};
        canvas.Rectangle(title);
        // The width goes back to unscaled units because the alignment is computed there: in a
        // rectangle 100 wide, a caption of 40 starts at 60 when right-aligned and at 30 when
        // centred.
        const int wc = UnscaleValue(canvas.TextWidth(Caption), percent);
        std::int64_t a = 0;
        if (CaptionAlign == 1)
            a = std::int64_t{r.Right} - r.Left - wc;
        else if (CaptionAlign == 2)
            a = DCRound((static_cast<double>(r.Right) - r.Left) * 0.5 - wc * 0.5);
        canvas.TextRect(title, {S(x0 + a), S(y0 + 2)}, Caption);
        band = hc + 4;
        listTop = title.Bottom;
    }
    canvas.SetFont(CanvasFont(ListFont, f));
    canvas.SetBrush(CanvasBrush(ListBrush));
    canvas.Rectangle({S(x0), DCClamp(std::int64_t{S(y0)} + band), S(xr), S(yb)});
    const int rh = canvas.TextHeight("Xy");
    // The frame is filled by now; a clear brush keeps the row texts from painting over it or over
    // the pictures.
    TCanvasBrush clear = canvas.Brush();
    clear.Style = TCanvasBrushStyle::Clear;
    canvas.SetBrush(clear);
    const TRect clip{S(x0), S(y0), S(xr), S(yb)};
    bool more = false;
    for (std::size_t i = 0; i < Entries.size(); ++i) {
        const int row = static_cast<int>(i);
        const int ry = DCClamp(std::int64_t{listTop} + 2 + std::int64_t{row} * rh);
        std::string text;
        int image = -1;
        // Parsed before the fit test, so a malformed entry raises even when its row would not be
        // shown.
        SplitEntry(Entries[i], text, image);
        // The row's lower edge must lie strictly above the list's bottom. With listTop 58, rows of
        // 15 and a bottom at 90, the first row ends at 75 and is drawn; the second ends at 90 and
        // is not.
        if (std::int64_t{listTop} + 2 + (std::int64_t{row} + 1) * rh < S(yb)) {
            // An image number of -1 or past the end of the list leaves the row with its text
            // alone.
            if (image >= 0 && static_cast<std::size_t>(image) < Images.size())
                canvas.StretchDraw({S(x0 + 2), ry, S(x0 + 2 + ImageWidth), DCClamp(std::int64_t{ry} + S(ImageHeight))},
                                   DrawableBitmap(Images[static_cast<std::size_t>(image)]));
            // ImageGap is measured from the left edge, not from the picture, so texts line up
            // whether or not a row has one.
            canvas.TextRect(clip, {S(x0 + 2 + ImageGap), ry}, text);
        } else if (ShowMore && !more) {
            // The mark is drawn once, at the first row that does not fit. Its place is measured
            // with four dots, which leaves a little room to the right of the three drawn.
            more = true;
            canvas.TextOut({DCClamp(std::int64_t{S(xr)} - canvas.TextWidth("....")),
                            DCClamp(std::int64_t{S(yb)} - canvas.TextHeight("X"))},
                           "...");
        }
    }
}

}  // namespace vessaro
