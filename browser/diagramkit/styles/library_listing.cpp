// Listing a style library field by field.

#include "browser/diagramkit/styles/library_listing.h"

#include <cstdio>

namespace vessaro {

namespace {

// Turns a style library into indented text without changing it. Small helpers format coordinates,
// pens, brushes and fonts as fragments without a line end, Base writes the two lines common to all
// vertex items, and ListStyleLibrary walks the vertex styles and then the edge styles, appending
// to one string. Numbers formatted here are eight hexadecimal digits, so 255 reads 000000FF and -1
// reads FFFFFFFF.
std::string Hex(std::int32_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(value));
    return text;
}

// The table is indexed by the anchor code, so its order must follow the codes. A relative 50 with
// anchor 1 reads "50% from centre"; a code of 3 or more is printed as a number instead of reading
// past the table.
std::string Coordinate(const TDCCoordinate& c) {
    static const char* const anchors[] = {"start", "centre", "end"};
    const std::string anchor = c.Anchor < 3 ? anchors[c.Anchor] : "anchor " + std::to_string(c.Anchor);
    return std::to_string(c.Value) + (c.Relative ? "%" : "") + " from " + anchor;
}

std::string Pen(const TDCPen& pen) {
    return "colour " + Hex(pen.Color) + ", width " + std::to_string(pen.Width) + ", style " + std::to_string(pen.Style);
}

std::string Brush(const TDCBrush& brush) {
    return "colour " + Hex(brush.Color) + ", style " + std::to_string(brush.Style);
}

// Only the styles that are set are added, so a plain font ends with its colour and a bold italic
// one ends with ", bold, italic".
std::string Font(const TDCFont& font) {
    std::string text = "\"" + font.Name + "\" " + std::to_string(font.Size) + " pt, colour " + Hex(font.Color);
    if (font.Bold) text += ", bold";
    if (font.Italic) text += ", italic";
    if (font.Underline) text += ", underline";
    if (font.StrikeOut) text += ", strike-out";
    return text;
}

std::string Bool(bool value) { return value ? "true" : "false"; }

// Writes the item's heading and its four sides, both with their line ends. The caller adds the
// item's own fields below, indented by six spaces like the sides. Visible items get no mark; only
// hidden ones do.
void Base(std::string& out, const char* kind, const TDCStyleItem& item) {
    out += "    " + std::string(kind) + " \"" + item.Name + "\"" + (item.Visible ? "" : " (hidden)") + "\n";
    out += "      left " + Coordinate(item.Left) + "; top " + Coordinate(item.Top) + "; right " +
           Coordinate(item.Right) + "; bottom " + Coordinate(item.Bottom) + "\n";
}

}  // namespace

// Styles and items appear in the order the library holds them, with the items grouped by kind.
// Names and texts go between the quotes as they are, so a line break in a text also breaks the
// line of the listing.
std::string ListStyleLibrary(const TDCStyleLibrary& library) {
    std::string out = "library \"" + library.LibraryName + "\" version " + std::to_string(library.Version) + "\n";
    for (const auto& style : library.VertexStyles) {
        // Modes are printed as their numeric codes. The conversion by to_string matters for
        // byte-sized fields, which would be appended as characters if added to the string
        // directly.
        out += "vertex style \"" + style->Name + "\": " + std::to_string(style->Width) + " x " +
               std::to_string(style->Height) + ", resize mode " + std::to_string(style->ResizeMode) + ", snap mode " +
               std::to_string(style->SnapMode) + ", connect kind " + std::to_string(style->ConnectKind) + "\n";
        out += "  area left " + Coordinate(style->AreaLeft) + "; top " + Coordinate(style->AreaTop) + "; right " +
               Coordinate(style->AreaRight) + "; bottom " + Coordinate(style->AreaBottom) + "\n";
        for (const TDCPointObj& point : style->ConnectPoints)
            out += "  connection point " + Coordinate(point.X) + ", " + Coordinate(point.Y) + "\n";
        // The stored grid coordinates are left out when the centre is used. The brackets around
        // the choice are needed because + binds tighter than the conditional.
        out += "  grid point " + (style->GridAtCentre ? std::string("at the centre")
                                                      : Coordinate(style->GridPointX) + ", " +
                                                            Coordinate(style->GridPointY)) +
               "\n";
        for (const auto& item : style->DrawItems) {
            Base(out, "draw item", *item);
            out += "      shape " + std::to_string(item->Shape) + "; pen " + Pen(item->Pen) + "; brush " +
                   Brush(item->Brush) + "\n";
            // Points are listed whatever the shape, although drawing uses them for polygons only.
            for (const TDCPointObj& point : item->Points)
                out += "      point " + Coordinate(point.X) + ", " + Coordinate(point.Y) + "\n";
        }
        // The two alignments have different codes for the centre: "align 2,1" means centred both
        // ways, since horizontal centre is 2 and vertical centre is 1. LineCount is left out, as
        // it only exists after drawing.
        for (const auto& item : style->DataItems) {
            Base(out, "data item", *item);
            out += "      text \"" + item->Text + "\"; font " + Font(item->Font) + "; brush " + Brush(item->Brush) +
                   "\n      align " + std::to_string(item->HAlign) + "," + std::to_string(item->VAlign) +
                   "; auto width " + Bool(item->AutoWidth) + "; auto height " + Bool(item->AutoHeight) +
                   "; line mode " + std::to_string(item->LineMode) + "; separator \"" + item->Separator + "\"\n";
        }
        for (const auto& item : style->ListItems) {
            Base(out, "list item", *item);
            out += "      caption \"" + item->Caption + "\" align " + std::to_string(item->CaptionAlign) +
                   "; list index " + std::to_string(item->ListIndex) + "; image gap " +
                   std::to_string(item->ImageGap) + "; reference \"" + item->Reference + "\"; show more " +
                   Bool(item->ShowMore) + "\n";
            out += "      caption font " + Font(item->CaptionFont) + "; list font " + Font(item->ListFont) + "\n";
            out += "      caption brush " + Brush(item->CaptionBrush) + "; list brush " + Brush(item->ListBrush) +
                   "; pen " + Pen(item->Pen) + "\n";
            // Entries are shown raw, with their "=number" part, so a malformed one can be seen
            // here even though drawing it would raise.
            for (const std::string& entry : item->Entries) out += "      entry \"" + entry + "\"\n";
            // Pictures appear by count and common size only; two lists that differ just in pixels
            // give the same lines.
            out += "      " + std::to_string(item->Images.size()) + " images of " + std::to_string(item->ImageWidth) +
                   " x " + std::to_string(item->ImageHeight) + "\n";
        }
        // As with the list pictures, the bitmap's size is given but not its pixels.
        for (const auto& item : style->BitmapItems) {
            Base(out, "bitmap item", *item);
            out += "      bitmap " + std::to_string(item->Bitmap.Width) + " x " + std::to_string(item->Bitmap.Height) +
                   "; keep aspect " + Bool(item->KeepAspect) + "\n";
        }
    }
    // The ends are printed as start, then end: a default edge style reads "ends 1,2 size 5", which
    // is no shape at the start and an arrow at the end.
    for (const auto& style : library.EdgeStyles) {
        out += "edge style \"" + style->Name + "\": pen " + Pen(style->Pen) + "; ends " +
               std::to_string(style->StartKind) + "," + std::to_string(style->EndKind) + " size " +
               std::to_string(style->EndSize) + "\n";
        // Handlers and Reserved do not appear, so edge styles that differ only in those are listed
        // alike.
        out += "  end pen " + Pen(style->EndPen) + "; end brush " + Brush(style->EndBrush) + "; allow bends " +
               Bool(style->AllowBends) + "; spare flag " + Bool(style->SpareFlag) + "\n";
        // Each text box takes two lines, the second with its pen, brush and font.
        for (const auto& box : style->TextBoxStyles)
            out += "  text box \"" + box->Name + "\"" + (box->Visible ? "" : " (hidden)") + ": text \"" + box->Text +
                   "\"; position " + std::to_string(box->Position) + "; alignment " + std::to_string(box->Alignment) +
                   "; distance " + std::to_string(box->Distance) + "; angle " + std::to_string(box->Angle) +
                   "; connector " + std::to_string(box->ConnectorMode) + "; user " + std::to_string(box->UserByte) +
                   " \"" + box->UserText + "\"\n    pen " + Pen(box->Pen) + "; brush " + Brush(box->Brush) +
                   "; font " + Font(box->Font) + "\n";
    }
    return out;
}

}  // namespace vessaro
