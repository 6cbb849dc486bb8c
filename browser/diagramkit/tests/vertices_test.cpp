// Vertices: size from the style, resizing by mode, connecting, painting,
// hit testing and moving with the edges on them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/diagramkit/edge.h"
#include "browser/diagramkit/tests/full_library.h"
#include "browser/diagramkit/vertex.h"
#include "browser/diagramkit/tests/point_compare.h"
#include "foundation/base/recording_canvas.h"

namespace vessaro {
namespace {

// Builds vertices on small style libraries and checks the rectangle, connection points, painting
// and hit results they give. Most cases centre a 100 x 50 vertex on (50, 25), so its rectangle is
// (0, 0, 100, 50) and the expected numbers can be read straight off the input. LibraryWith
// supplies the style and its modes, and RectOf gives the rectangle to compare. The last two tests
// attach an edge to two vertices and check that its ends follow a move and a resize.
TRect RectOf(const TDCCustomVertex& vertex) { return vertex.Rect(); }

// A library with one plain vertex style of the given size and modes.
TDCStyleLibrary LibraryWith(int width, int height, std::uint8_t resizeMode, std::uint8_t snapMode = smFree) {
    // The modes are set before the style is moved into the library, because the local pointer is
    // empty after AddVertexStyle. Tests that need other connection settings change them afterwards
    // through library.VertexStyles.
    TDCStyleLibrary library;
    auto style = std::make_unique<TDCVertexStyle>();
    style->Name = "Box";
    style->Width = width;
    style->Height = height;
    style->ResizeMode = resizeMode;
    style->SnapMode = snapMode;
    library.AddVertexStyle(std::move(style));
    return library;
}

TEST(Vertex, TakesItsSizeFromTheStyleRoundedHalvesToEven) {
    // Odd sizes make the halves fall on .5: 40.5 rounds to 40 and 25.5 to 26. The left is 100 - 40
    // = 60 and the top 100 - 26 = 74, and the full 81 and 51 are then added for the right and
    // bottom.
    const TDCStyleLibrary library = LibraryWith(81, 51, rmFree);
    const TDCVertex styled({100, 100}, &library, "Box");
    EXPECT_EQ(RectOf(styled), (TRect{60, 74, 141, 125}));
    // A name the library does not hold leaves the style name empty and gives the 100 x 50 size,
    // here from (50, 75).
    const TDCVertex unknown({100, 100}, &library, "Nothing");
    EXPECT_EQ(RectOf(unknown), (TRect{50, 75, 150, 125}));
    EXPECT_EQ(unknown.Style.Name, "");
    // The corners follow the rectangle, in the order TL, TR, BR, BL.
    ASSERT_EQ(styled.Corners.size(), 4u);
    EXPECT_EQ(styled.Corners[2]->Role, hrBottomRight);
    EXPECT_EQ(styled.Corners[2]->X, 141);
    EXPECT_EQ(styled.Corners[3]->Y, 125);
}

TEST(Vertex, ResizesByItsStyleMode) {
    // In the proportional rows the larger relative change drives both sides: (20, 3) is 20 % of
    // the width against 6 % of the height, and (2, 10) is 2 % against 20 %, so both give 120 x 60.
    // The corner opposite the dragged one stays put, which is why the top right role moves the top
    // to -10.
    const struct {
        std::uint8_t mode;
        int role;
        TPoint delta;
        TRect expected;
    } cases[] = {
        {rmFree, hrBottomRight, {10, 5}, {0, 0, 110, 55}},
        {rmFree, hrTopLeft, {90, 0}, {0, 0, 100, 50}},   // width would be 10: ignored whole
        {rmFree, hrTopLeft, {89, 39}, {89, 39, 100, 50}},  // 11 x 11 is allowed
        {rmFree, hrBottomLeft, {-5, 40}, {-5, 0, 100, 90}},
        {rmFixed, hrBottomRight, {30, 30}, {0, 0, 100, 50}},
        {rmProportional, hrBottomRight, {20, 3}, {0, 0, 120, 60}},
        {rmProportional, hrTopRight, {20, 3}, {0, -10, 120, 50}},
        {rmProportional, hrBottomRight, {2, 10}, {0, 0, 120, 60}},
    };
    for (const auto& c : cases) {
        const TDCStyleLibrary library = LibraryWith(100, 50, c.mode);
        TDCVertex vertex({50, 25}, &library, "Box");
        vertex.ResizeBy(c.role, c.delta);
        EXPECT_EQ(RectOf(vertex), c.expected) << int(c.mode) << " role " << c.role;
    }
}

TEST(Vertex, ConnectsByItsSnapModeAndPoints) {
    // The side-middle rows compare the distances to the two centre lines: (48, 10) is 2 from the
    // vertical one and 15 from the horizontal one, so it takes the top middle. The nearest-side
    // rows compare shares of the width and height: (40, 45) is 10 % from the bottom and 40 % from
    // the left.
    const struct {
        std::uint8_t snap;
        TPoint point;
        TPoint expected;
    } cases[] = {
        {smCenter, {5, 5}, {50, 25}},
        {smFree, {500, 5}, {100, 5}},          // clamped into the area
        {smSideMiddle, {48, 10}, {50, 0}},     // nearer the centre line: top middle
        {smSideMiddle, {90, 30}, {100, 25}},   // else the nearer side's middle
        {smSideMiddle, {50, 25}, {50, 50}},    // a tie goes to the bottom
        {smNearestSide, {90, 20}, {100, 20}},  // 10 % across against 40 % down
        {smNearestSide, {40, 45}, {40, 50}},
    };
    for (const auto& c : cases) {
        const TDCStyleLibrary library = LibraryWith(100, 50, rmFree, c.snap);
        const TDCVertex vertex({50, 25}, &library, "Box");
        // The displacement from the origin (3, 4).
        EXPECT_EQ(vertex.ConnectPoint(c.point, {3, 4}), (TPoint{c.expected.X - 3, c.expected.Y - 4}))
            << int(c.snap) << " at " << c.point.X << "," << c.point.Y;
    }
    TDCStyleLibrary library = LibraryWith(100, 50, rmFree);
    // With ckPoints the three points below decide the result. A coordinate marked anEnd counts
    // from the right or bottom, so on this vertex they are (0, 0), (100, 0) and (100, 50).
    library.VertexStyles[0]->ConnectKind = ckPoints;
    library.VertexStyles[0]->ConnectPoints = {{{0, anStart, false}, {0, anStart, false}},
                                              {{0, anEnd, false}, {0, anStart, false}},
                                              {{0, anEnd, false}, {0, anEnd, false}}};
    const TDCVertex vertex({50, 25}, &library, "Box");
    // (50, 0) is as near (0, 0) as (100, 0): the earlier point wins.
    EXPECT_EQ(vertex.ConnectPoint({50, 0}, {0, 0}), (TPoint{0, 0}));
    // The point (90, 40) is 10 from (100, 50) on both axes, closer than either other point. The
    // origin is (0, 0), so the displacement equals the position.
    EXPECT_EQ(vertex.ConnectPoint({90, 40}, {0, 0}), (TPoint{100, 50}));
}

TEST(Vertex, InitialConnectPointFacesTheOtherVertex) {
    const TDCStyleLibrary library = LibraryWith(100, 50, rmFree, smSideMiddle);
    const TDCVertex vertex({50, 25}, &library, "Box");
    const TDCVertex right({300, 25}, &library, "Box");
    const TDCVertex below({50, 300}, &library, "Box");
    // The point goes in as the centre and comes back as the connection point. It is reset before
    // the second call, so both start alike and only the other vertex differs. ConnectPoint alone
    // would give (50, 50) for the centre, so the result (100, 25) shows that the other vertex's
    // place counts.
    TPoint p{50, 25};
    vertex.InitialConnectPoint(p, const_cast<TDCVertex*>(&right));
    EXPECT_EQ(p, (TPoint{100, 25}));
    p = {50, 25};
    vertex.InitialConnectPoint(p, const_cast<TDCVertex*>(&below));
    EXPECT_EQ(p, (TPoint{50, 50}));
}

TEST(Vertex, BorderPointIsWhereASegmentLeavesTheRectangle) {
    const TDCCustomVertex vertex({50, 25});
    // The segment runs level from x = 200 to the centre and meets the right side at x = 100.
    EXPECT_EQ(vertex.BorderPoint({200, 25}, {50, 25}), (TPoint{100, 25}));
    EXPECT_EQ(vertex.BorderPoint({50, -100}, {50, 25}), (TPoint{50, 0}));
    // Crossing no side: the second point.
    EXPECT_EQ(vertex.BorderPoint({60, 20}, {50, 25}), (TPoint{50, 25}));
}

TEST(Vertex, PaintsItsItemsWithTextsFromOnGetDataAndRestoresThePen) {
    auto library = testing::FullLibrary();
    TDCVertex vertex({200, 200}, library.get(), "Class");
    // The id reaches OnGetData together with the item's name, which gives the "v7:Title" expected
    // below.
    vertex.Id = 7;
    vertex.Style.DataItems[0]->Text = "stored";
    TRecordingCanvas canvas;
    // A dashed pen of width 3 in an unusual colour, so that a pen left behind by the painting
    // would show in the comparison.
    const TCanvasPen pen{CanvasRgb(1, 2, 3), 3, TCanvasPenStyle::Dash, TCanvasPenMode::Copy};
    canvas.SetPen(pen);
    // Automatic without OnGetData: the data item paints an empty text.
    vertex.Paint({canvas, pmScreen, 1.0, duAutomatic, {0, 0}});
    EXPECT_EQ(vertex.Style.DataItems[0]->Text, "");
    EXPECT_EQ(canvas.Pen(), pen);
    vertex.Style.OnGetData = [](int id, const std::string& item, TDCDataObject*) {
        return "v" + std::to_string(id) + ":" + item;
    };
    vertex.Paint({canvas, pmScreen, 1.0, duAutomatic, {0, 0}});
    EXPECT_EQ(vertex.Style.DataItems[0]->Text, "v7:Title");
    // duManual must not ask OnGetData, which is still set: the text put here would otherwise turn
    // back into "v7:Title".
    vertex.Style.DataItems[0]->Text = "kept";
    vertex.Paint({canvas, pmScreen, 1.0, duManual, {0, 0}});
    EXPECT_EQ(vertex.Style.DataItems[0]->Text, "kept");
}

TEST(Vertex, WithoutItemsPaintsARectangleAndItsCornersWhenSelected) {
    TDCVertex vertex({50, 25}, nullptr, "");
    vertex.Selected = true;
    // Both modes draw the rectangle, but only the screen adds the four corners of a selected
    // vertex: 5 texts against 1. The canvas is made anew in each round so that the counts do not
    // add up.
    for (TDCPaintMode mode : {pmScreen, pmBitmap}) {
        TRecordingCanvas canvas;
        // The offset is taken off before the scaling: the left is (0 - 10) x 2 = -20, the right
        // (100 - 10) x 2 = 180 and the bottom 50 x 2 = 100.
        vertex.Paint({canvas, mode, 2.0, duAutomatic, {10, 0}});
        ASSERT_FALSE(canvas.Texts().empty());
        EXPECT_EQ(canvas.Texts()[0], "Rectangle -20,0,180,100");
        EXPECT_EQ(canvas.Texts().size(), mode == pmScreen ? 5u : 1u);
    }
}

TEST(Vertex, HitTestPrefersItsCorners) {
    TDCCustomVertex vertex({50, 25});
    EXPECT_EQ(vertex.HitTest({50, 25}), &vertex);
    // (2, 2) lies in the rectangle too, so this shows that the corners are asked first. A corner
    // also reaches outside: (-3, -3) hits it, while (-3, 25), as far left but away from the
    // corners, hits nothing.
    EXPECT_EQ(vertex.HitTest({2, 2}), vertex.Corners[0].get());
    EXPECT_EQ(vertex.HitTest({-3, 25}), nullptr);
    EXPECT_EQ(vertex.HitTest({-3, -3}), vertex.Corners[0].get());
}

TEST(Vertex, MovingTakesTheEdgeEndsAlong) {
    TDCVertex a({50, 25}, nullptr, "");
    TDCVertex b({300, 25}, nullptr, "");
    TDCEdge edge(&a, &b, {100, 25}, {250, 25}, nullptr, "");
    // Only the end on b follows, from y = 25 to 65; the end on a keeps its place.
    b.MoveBy({300, 25}, {0, 40});
    EXPECT_EQ(RectOf(b), (TRect{250, 40, 350, 90}));
    EXPECT_EQ(edge.Last().X, 250);
    EXPECT_EQ(edge.Last().Y, 65);
    EXPECT_EQ(edge.First().Y, 25);
}

TEST(Vertex, ResizingSnapsTheEdgeEndsAgain) {
    const TDCStyleLibrary library = LibraryWith(100, 50, rmFree, smCenter);
    TDCVertex a({50, 25}, &library, "Box");
    TDCVertex b({300, 25}, &library, "Box");
    TDCEdge edge(&a, &b, {50, 25}, {300, 25}, nullptr, "");
    // The resize leaves the left and top alone, so the centre moves by half the change: 300 + 20 =
    // 320 and 25 + 25 = 50.
    b.ResizeBy(hrBottomRight, {40, 50});
    // The end moves to the new centre of (250, 0, 390, 100).
    EXPECT_EQ(edge.Last().X, 320);
    EXPECT_EQ(edge.Last().Y, 50);
}

}  // namespace
}  // namespace vessaro
