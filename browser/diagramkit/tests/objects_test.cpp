// Handles, adjacent texts and the geometry helpers of the kit's objects.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/diagramkit/objects/adjacent.h"
#include "browser/diagramkit/objects/geometry_helpers.h"
#include "browser/diagramkit/objects/handle.h"
#include "foundation/base/recording_canvas.h"

namespace vessaro {
namespace {

// The square reaches 4 units to either side of the centre, ends included: around 10 it covers 6 to
// 14, so 5 and 15 miss. The handle has no owner here, so the hit test must work without one.
TEST(Handle, IsHitInItsNineByNineSquare) {
    TDCHandle handle({10, 10}, nullptr, hrBend);
    const struct {
        TPoint point;
        bool hit;
    } cases[] = {{{6, 14}, true}, {{14, 6}, true}, {{10, 10}, true}, {{15, 10}, false}, {{5, 10}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(handle.HitTest(c.point) == &handle, c.hit) << c.point.X << "," << c.point.Y;
}

TEST(Handle, PaintsNineScreenPixelsAtEveryScale) {
    TDCHandle handle({10, 10}, nullptr, hrBend);
    for (double factor : {1.0, 2.0}) {
        TRecordingCanvas canvas;
        handle.Paint({canvas, pmScreen, factor, duAutomatic, {2, 0}, CanvasRgb(0, 0, 255)});
        // The context's offset of (2, 0) comes off before the factor is applied, so the centre
        // (10, 10) lands at (8, 10) for factor 1 and at (16, 20) for factor 2.
        const int sx = factor == 1.0 ? 8 : 16;
        const int sy = factor == 1.0 ? 10 : 20;
        // The factor moves the centre but not the size: the square starts 4 pixels before the
        // centre and ends 5 after it, 9 in all. At factor 2 that gives 12,16,21,25.
        EXPECT_EQ(canvas.Texts(), (std::vector<std::string>{"Rectangle " + std::to_string(sx - 4) + "," +
                                                            std::to_string(sy - 4) + "," + std::to_string(sx + 5) +
                                                            "," + std::to_string(sy + 5)}));
        EXPECT_EQ(canvas.Calls()[0].Brush.Color, CanvasRgb(0, 0, 255));
    }
}

// An owner with a two-point route that counts the resizes asked of it.
class TRouteOwner : public TDCObject {
public:
    TRouteOwner() : TDCObject(okEdge) {}
    void Paint(const TDCPaintContext&) override {}
    void PaintOutline(ICanvas&, TCanvasColor, double) override {}
    TDCObject* HitTest(TPoint) override { return nullptr; }
    void MoveBy(TPoint, TPoint) override {}
    bool InsideRect(const TRect&) const override { return false; }
    void WriteData(TDCValueWriter&) const override {}
    // Keeps only the last request, as role and horizontal distance, so a test can tell which
    // handle asked and for how much.
    void ResizeBy(int role, TPoint delta) override { resized = std::to_string(role) + ":" + std::to_string(delta.X); }
    std::vector<TPoint> RoutePoints() const override { return {{0, 0}, {100, 0}}; }
    std::string resized;
};

TEST(Handle, DraggingFollowsTheRole) {
    TRouteOwner owner;
    TDCHandle bend({10, 10}, &owner, hrBend);
    // A bend handle moves itself by the second argument: 10 + 5 = 15 and 10 - 2 = 8.
    bend.MoveBy({10, 10}, {5, -2});
    EXPECT_EQ(bend.X, 15);
    EXPECT_EQ(bend.Y, 8);
    TDCHandle corner({0, 0}, &owner, hrBottomRight);
    // A corner handle passes its role and the distance on to the owner's ResizeBy and leaves its
    // own position alone, so its X stays 0.
    corner.MoveBy({0, 0}, {7, 7});
    EXPECT_EQ(owner.resized, "6:7");
    EXPECT_EQ(corner.X, 0);

    // An anchor slides along the first segment, and only inside it.
    TDCAdjacent adjacent(&owner, {50, 0});
    // The target (25, 30) is brought back onto the owner's segment (0, 0)-(100, 0), which drops
    // the 30. The ratio is the place along that segment, 25 / 100.
    adjacent.AnchorHandle->MoveBy({50, 0}, {-25, 30});
    EXPECT_EQ(adjacent.AnchorHandle->X, 25);
    EXPECT_EQ(adjacent.AnchorHandle->Y, 0);
    EXPECT_DOUBLE_EQ(adjacent.Ratio, 0.25);
    // 25 + 200 = 225 lies past the segment's end at 100. The move is then dropped as a whole; it
    // is not cut to 100.
    adjacent.AnchorHandle->MoveBy({25, 0}, {200, 0});
    EXPECT_EQ(adjacent.AnchorHandle->X, 25);
}

TEST(Adjacent, PaintsItsTextFramedAndKeepsItsRectangleInDiagramUnits) {
    TRouteOwner owner;
    TDCAdjacent adjacent(&owner, {50, 20});
    TRecordingCanvas canvas;
    const TDCPaintContext context{canvas, pmScreen, 2.0, duAutomatic, {10, 0}};
    adjacent.Paint(context);
    EXPECT_TRUE(canvas.Texts().empty());  // no text, nothing drawn
    adjacent.Text = "uses";
    // The frame runs from one pixel before the text, 80 - 14 - 1 = 65 and 40 - 6 - 1 = 33, to 80 +
    // 14 + 2 = 96 and 40 + 6 + 2 = 48.
    adjacent.Paint(context);
    // Centre (80, 40); "uses" is 28 x 13 in the fixed metrics, halves 14 and 6.
    EXPECT_EQ(canvas.Texts(), (std::vector<std::string>{"Rectangle 65,33,96,48", "TextOut 66,34 \"uses\""}));
    EXPECT_EQ(canvas.Calls()[0].Pen.Style, TCanvasPenStyle::Clear);
    EXPECT_EQ(canvas.Calls()[1].Font.Height, -26);
    // The 28 pixels at factor 2 are 14 units, 7 to each side of the adjacent's own X of 50.
    // Neither the factor nor the context's offset may remain in this rectangle, as hit testing
    // works in diagram units.
    EXPECT_EQ(adjacent.TextRect.Left, 43);
    EXPECT_EQ(adjacent.TextRect.Right, 57);
    EXPECT_EQ(adjacent.HitTest({50, 20}), &adjacent);
    EXPECT_EQ(adjacent.HitTest({50, 30}), nullptr);
}

// The sign tells the side of the line the point is on. The segment's far end (10, 0) already
// counts as past it, and a segment without length gives 999 for lack of a direction.
TEST(GeometryHelpers, DistanceToASegmentIs999PastItsEnds) {
    const struct {
        TPoint p, a, b;
        int distance;
    } cases[] = {
        {{5, 3}, {0, 0}, {10, 0}, -3},
        {{5, -3}, {0, 0}, {10, 0}, 3},
        {{-1, 0}, {0, 0}, {10, 0}, 999},
        {{11, 1}, {0, 0}, {10, 0}, 999},
        {{10, 0}, {0, 0}, {10, 0}, 999},
        {{3, 3}, {4, 4}, {4, 4}, 999},
    };
    for (const auto& c : cases) EXPECT_EQ(DistanceToSegment(c.p, c.a, c.b), c.distance) << c.p.X << "," << c.p.Y;
    EXPECT_FALSE(IsNear(999));
    EXPECT_TRUE(IsNear(-3));
    EXPECT_FALSE(IsNear(4));
}

TEST(GeometryHelpers, ProjectionsReflectionsAndRectangles) {
    EXPECT_EQ(ProjectPoint({5, 7}, {0, 0}, {10, 0}).X, 5);
    EXPECT_EQ(ProjectPoint({5, 7}, {0, 0}, {10, 0}).Y, 0);
    EXPECT_EQ(MirrorPoint({5, 7}, {0, 0}, {10, 0}).Y, -7);
    // Both ends are the same point, so there is no line to project onto and the point comes back
    // unchanged.
    EXPECT_EQ(ProjectPoint({5, 7}, {2, 2}, {2, 2}).X, 5);
    const TRect r = NormalizeRect({10, 20, 0, 5});
    EXPECT_EQ((std::vector<int>{r.Left, r.Top, r.Right, r.Bottom}), (std::vector<int>{0, 5, 10, 20}));
    // The right and bottom edges belong to the rectangle, so its corner (10, 20) is inside, and a
    // rectangle lies inside itself.
    EXPECT_TRUE(PointInRect({10, 20}, r));
    EXPECT_TRUE(RectInsideRect(r, r));
    EXPECT_FALSE(RectInsideRect({0, 5, 11, 20}, r));
}

}  // namespace
}  // namespace vessaro
