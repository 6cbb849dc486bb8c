// Style items: their rectangles, the layout of list items, and what each
// kind draws on the recording canvas (fixed metrics) at 200 %.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/diagramkit/styles/vertex_style.h"
#include "browser/diagramkit/tests/full_library.h"
#include "foundation/base/recording_canvas.h"

namespace vessaro {
namespace {

using Texts = std::vector<std::string>;

TEST(StyleItems, ANewItemCoversTheWholeBounds) {
    TDCDrawItem item;
    // The result is relative to the top left of the bounds, not to the diagram: (10, 10)-(110, 60)
    // becomes (0, 0)-(100, 50).
    const TRect r = item.GetItemRect({10, 10, 110, 60}, 0, 0);
    EXPECT_EQ((std::vector<int>{r.Left, r.Top, r.Right, r.Bottom}), (std::vector<int>{0, 0, 100, 50}));
}

// A percentage is taken of the span and then added to the anchor, so 25 % from the end of 200 is
// 200 + 50 = 250, beyond the span. A distance back from the end has to be negative: -5 from the
// end of 40 is 35.
TEST(StyleItems, CoordinatesResolveBySpanAnchorAndPercentage) {
    const struct {
        TDCCoordinate coordinate;
        int span;
        int inItem;   // GetItemRect's rule
        int inRange;  // CoordValue over [0, span]
    } cases[] = {
        {{25, anStart, true}, 200, 50, 50},
        {{25, anEnd, true}, 200, 250, 250},
        {{0, anCenter, false}, 83, 42, 41},  // Round(41.5) to even, but Trunc
        {{-5, anEnd, false}, 40, 35, 35},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ResolveInSpan(c.coordinate, c.span), c.inItem) << c.coordinate.Value;
        EXPECT_EQ(CoordValue(c.coordinate, 0, c.span), c.inRange) << c.coordinate.Value;
    }
}

// Insets the item by 10 at the left and right and by 5 at the top and bottom. In bounds of 100 x
// 60 it covers (10, 5)-(90, 55), the rectangle the drawing tests below start from.
TDCDrawItem Shape(std::uint8_t shape) {
    TDCDrawItem item;
    item.Shape = shape;
    item.Left = {10, anStart, false};
    item.Top = {5, anStart, false};
    item.Right = {-10, anEnd, false};
    item.Bottom = {-5, anEnd, false};
    return item;
}

TEST(StyleItems, EachShapeScaledTo200PercentRecordsItsCalls) {
    // Bounds (100, 50)-(200, 110) less an offset of (20, 10) at 200 %: the
    // item (110, 55)-(190, 105) lands at (180, 90)-(340, 190).
    const struct {
        std::uint8_t shape;
        Texts calls;
    } cases[] = {
        {dsRectangle, {"Rectangle 180,90,340,190"}},
        {dsRoundRect, {"RoundRect 180,90,340,190 40,40"}},
        {dsEllipse, {"Ellipse 180,90,340,190"}},
        {dsLine, {"MoveTo 180,90", "LineTo 340,190"}},
        {dsDiamond, {"Polygon 180,140 260,90 340,140 260,190"}},
        {dsCustom, {}},
    };
    for (const auto& c : cases) {
        TRecordingCanvas canvas;
        const TDCPaintContext context{canvas, pmScreen, 2.0, duAutomatic, {20, 10}};
        // The diamond's corners are the middles of the scaled rectangle's sides, (180 + 340) / 2 =
        // 260 and (90 + 190) / 2 = 140. A custom shape records nothing here because no event is
        // set on the item.
        TDCDrawItem item = Shape(c.shape);
        // Styles are held as numbers and turned into canvas styles when drawing: the pen's 2 has
        // to arrive as Dot and the brush's 6 as Cross.
        item.Pen = {0x0000FF, 2, 2};
        // A system colour is held as a reference and resolved to a plain colour only on the way to
        // the canvas, which is why the calls below carry an RGB value.
        item.Brush = {DCSystemColor(kDCInfoBackground), 6};
        item.Draw({100, 50, 200, 110}, context, nullptr);
        EXPECT_EQ(canvas.Texts(), c.calls) << int{c.shape};
        for (const TCanvasCall& call : canvas.Calls()) {
            EXPECT_EQ(call.Pen.Color, 0x0000FFu);
            EXPECT_EQ(call.Pen.Style, TCanvasPenStyle::Dot);
            EXPECT_EQ(call.Brush.Color, CanvasRgb(255, 255, 225));  // the info background
            EXPECT_EQ(call.Brush.Style, TCanvasBrushStyle::Cross);
        }
    }
}

TEST(StyleItems, APolygonPlacesItsPointsInTheItemAndStopsPast26) {
    TRecordingCanvas canvas;
    const TDCPaintContext context{canvas, pmScreen, 2.0};
    TDCDrawItem item = Shape(dsPolygon);
    // The points start from the item's corner (10, 5), but their percentages and end anchors are
    // measured on the bounds of 100 x 60, not on the item's 80 x 50. So 50 % is 50 and the end is
    // 60.
    item.Points = {{{0, anStart, false}, {0, anStart, false}}, {{50, anStart, true}, {0, anEnd, false}}};
    item.Draw({0, 0, 100, 60}, context, nullptr);
    // (10, 5) + (0, 0) and (10, 5) + (50, 60), doubled.
    EXPECT_EQ(canvas.Texts(), (Texts{"Polygon 20,10 120,130"}));
    // Resizing fills up with default points. 26 is the largest number that draws; the check
    // happens in Draw, not when the points are set.
    item.Points.resize(27);
    EXPECT_THROW(item.Draw({0, 0, 100, 60}, context, nullptr), EListError);
    item.Points.resize(26);
    EXPECT_NO_THROW(item.Draw({0, 0, 100, 60}, context, nullptr));
}

TEST(StyleItems, ACustomShapeIsDrawnByTheEventWithTheScaledRectangle) {
    TRecordingCanvas canvas;
    const TDCPaintContext context{canvas, pmBitmap, 2.0};
    TDCDrawItem item = Shape(dsCustom);
    std::string seen;
    // The event gets the factor as a percentage, 2.0 as 200, and the rectangle already scaled:
    // left 10 * 2 = 20, bottom 55 * 2 = 110. The 2 in the expected text is the number of pmBitmap.
    item.OnDrawCustomDrawItem = [&](ICanvas&, int percent, TDCPaintMode mode, TPoint, const TRect& r, TDCObject*,
                                    TDCDrawItem&) {
        seen = std::to_string(percent) + " " + std::to_string(mode) + " " + std::to_string(r.Left) + "," +
               std::to_string(r.Bottom);
    };
    item.Draw({0, 0, 100, 60}, context, nullptr);
    EXPECT_EQ(seen, "200 2 20,110");
}

TEST(StyleItems, AKeptAspectSquareBitmapInA100By50ItemDraws50By50) {
    TRecordingCanvas canvas;
    const TDCPaintContext context{canvas};
    // KeepAspect is left alone for the first drawing, so that expectation also rests on it being
    // on in a new item. The 4 x 4 bitmap can grow 25 times in width but only 12.5 times in height;
    // the smaller factor wins and gives 50 x 50 at the item's top left.
    TDCBitmapItem item;
    item.Bitmap = testing::SmallBitmap(4, 4);
    item.Right = {100, anStart, false};
    item.Bottom = {50, anStart, false};
    item.Draw({10, 10, 210, 210}, context, nullptr);
    EXPECT_EQ(canvas.Texts(), (Texts{"StretchDraw 10,10,60,60 4x4"}));
    canvas.Clear();
    item.KeepAspect = false;
    item.Draw({10, 10, 210, 210}, context, nullptr);
    EXPECT_EQ(canvas.Texts(), (Texts{"StretchDraw 10,10,110,60 4x4"}));
}

TEST(StyleItems, ADataItemCutAtItsSeparatorDrawsEachLineClipped) {
    TRecordingCanvas canvas;
    const TDCPaintContext context{canvas, pmScreen, 2.0};
    TDCDataItem item;
    item.Text = "a;bb;c";
    item.LineMode = 1;
    item.Separator = ";";
    item.HAlign = haRight;
    EXPECT_EQ(item.Lines(), (std::vector<std::string>{"a", "bb", "c"}));
    // Right alignment is worked out in units and then doubled: (100 - 4) * 2 = 192 for "a" and
    // (100 - 7) * 2 = 186 for "bb". The clipping rectangle is the whole item for each line.
    item.Draw({0, 0, 100, 60}, context, nullptr);
    EXPECT_EQ(item.LineCount, 3);
    // Widths 7 and 14 at 200 % are 4 and 7 units, the height 13 is 6 (both
    // half-even): lines 6 units apart.
    EXPECT_EQ(canvas.Texts(), (Texts{"TextRect 0,0,200,120 192,0 \"a\"", "TextRect 0,0,200,120 186,12 \"bb\"",
                                     "TextRect 0,0,200,120 192,24 \"c\""}));
    // Only the first line is drawn with a filled background. As the lines share one rectangle, a
    // solid brush on a later line would paint over the text above it.
    EXPECT_EQ(canvas.Calls()[0].Brush.Style, TCanvasBrushStyle::Solid);
    EXPECT_EQ(canvas.Calls()[1].Brush.Style, TCanvasBrushStyle::Clear);
    EXPECT_EQ(canvas.Calls()[0].Font.Height, -22);  // 8 points doubled
}

TEST(StyleItems, AnAutoWidthDataItemAnchoredAtTheEndKeepsItsRightEdge) {
    TDCDataItem item;
    item.AutoWidth = true;
    // With AutoWidth the width comes from the content, so this end-anchored Left fixes the right
    // edge: 100 - 10 = 90. Content of 20 gives 70 to 90, content of 70 gives 20 to 90.
    item.Left = {-10, anEnd, false};
    for (int content : {20, 70}) {
        const TRect r = item.GetItemRect({0, 0, 100, 50}, content, 13);
        EXPECT_EQ(r.Right, 90);
        EXPECT_EQ(r.Left, 90 - content);
    }
}

TEST(StyleItems, AListItemLeavesOutRowsThatDoNotFitAndShowsMoreOnce) {
    TDCListDataItem item;
    item.Caption = "";
    // The number after the equals sign picks an entry of Images; -1 means no image. Rows are 13
    // apart from 4 on, so the third would run from 30 to 43, past the item's bottom at 40, and it
    // and the rows after it are left out.
    item.Entries = {"one=-1", "two=0", "three=-1", "four=-1", "five=-1"};
    item.ImageWidth = 2;
    item.ImageHeight = 2;
    item.Images = {testing::SmallBitmap(2, 2)};
    item.Bottom = {40, anStart, false};
    for (bool showMore : {false, true}) {
        TRecordingCanvas canvas;
        const TDCPaintContext context{canvas};
        item.ShowMore = showMore;
        item.Draw({0, 0, 100, 100}, context, nullptr);
        Texts expected{"Rectangle 0,0,100,40", "TextRect 0,0,100,40 2,4 \"one\"", "StretchDraw 2,17,4,19 2x2",
                       "TextRect 0,0,100,40 2,17 \"two\""};
        // Three rows are missing, yet the dots appear once. Their top is the item's bottom less a
        // line, 40 - 13 = 27.
        if (showMore) expected.push_back("TextOut 72,27 \"...\"");
        EXPECT_EQ(canvas.Texts(), expected) << showMore;
    }
}

TEST(StyleItems, AListEntryWithoutANumberStopsTheDrawing) {
    TRecordingCanvas canvas;
    const TDCPaintContext context{canvas};
    TDCListDataItem item;
    item.Entries = {"one=x"};
    // The text after the equals sign has to be a number. Otherwise the error leaves Draw; the
    // entry is not shown as one without an image.
    EXPECT_THROW(item.Draw({0, 0, 100, 100}, context, nullptr), Exception);
}

TEST(VertexStyle, VisibleListsShareTheHeightBelowTheDrawItemTheyReferTo) {
    TDCVertexStyle style;
    auto band = std::make_unique<TDCDrawItem>();
    band->Name = "Band";
    band->Bottom = {20, anStart, false};
    style.DrawItems.push_back(std::move(band));
    for (bool visible : {true, false, true}) {
        // The reference is a three-character prefix followed by the name of the item. The second
        // list is hidden and must not take a share, so the two visible ones get 0 to 50 % and 50
        // to 100 %, both starting below the band at 20.
        auto list = std::make_unique<TDCListDataItem>();
        list->Reference = "DI Band";
        list->Visible = visible;
        style.ListItems.push_back(std::move(list));
    }
    style.LayoutItems({0, 0, 100, 80});
    EXPECT_EQ(style.DrawItems[0]->LayoutValue, 20);
    EXPECT_EQ(style.ListItems[0]->Top, (TDCCoordinate{0, anStart, true}));
    EXPECT_EQ(style.ListItems[0]->Bottom, (TDCCoordinate{50, anStart, true}));
    EXPECT_EQ(style.ListItems[2]->Top, (TDCCoordinate{50, anStart, true}));
    EXPECT_EQ(style.ListItems[2]->Bottom, (TDCCoordinate{100, anStart, true}));
    EXPECT_EQ(style.ListItems[2]->TopOffset, 20);
    // Without a reference the offset has to go back to 0 on the next layout, not keep the 20 of
    // the one before.
    style.ListItems[0]->Reference = "   <none>";
    style.LayoutItems({0, 0, 100, 80});
    EXPECT_EQ(style.ListItems[0]->TopOffset, 0);
}

TEST(VertexStyle, FindsTheLastItemOfAName) {
    TDCVertexStyle style;
    for (int i = 0; i < 2; ++i) {
        auto item = std::make_unique<TDCDataItem>();
        item->Name = "Title";
        item->Text = std::to_string(i);
        style.DataItems.push_back(std::move(item));
    }
    ASSERT_NE(style.FindDataItem("Title"), nullptr);
    // Of two items with the same name the later one is found. Each kind of item has its own list,
    // so the same name finds no draw item.
    EXPECT_EQ(style.FindDataItem("Title")->Text, "1");
    EXPECT_EQ(style.FindDrawItem("Title"), nullptr);
}

TEST(VertexStyle, ACopyIsDeep) {
    const auto library = testing::FullLibrary();
    // The items are held through pointers, so copying a style has to clone them. If copy and
    // library shared them, the renaming below would change the library's style too.
    TDCVertexStyle copy = *library->VertexStyles[0];
    copy.DrawItems[0]->Name = "Changed";
    EXPECT_EQ(library->VertexStyles[0]->DrawItems[0]->Name, "Shape0");
    EXPECT_EQ(copy.ListItems[0]->Images.size(), 2u);
}

}  // namespace
}  // namespace vessaro
