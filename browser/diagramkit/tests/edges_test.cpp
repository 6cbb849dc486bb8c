// Edges: routes, loops, bends, right angles, hit testing, moving, end
// shapes and the text boxes that ride on them.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "browser/diagramkit/edge.h"
#include "browser/diagramkit/edge_ends.h"
#include "browser/diagramkit/vertex.h"
#include "browser/diagramkit/tests/point_compare.h"
#include "foundation/base/recording_canvas.h"

namespace vessaro {
namespace {

std::vector<TPoint> Route(const TDCCustomEdge& edge) { return edge.RoutePoints(); }

// The name is built from the position, so a box for position 2 is called "Box2". The test of
// OnGetData below depends on that name reaching its handler.
std::unique_ptr<TDCTextboxStyle> BoxStyle(std::uint8_t position, int distance, int angle, const std::string& text = "") {
    auto style = std::make_unique<TDCTextboxStyle>();
    style->Name = "Box" + std::to_string(position);
    style->Position = position;
    style->Distance = distance;
    style->Angle = angle;
    style->Text = text;
    return style;
}

// A library with the edge style "Labelled": a box on the last segment 11
// off at 90 degrees, one on the first 7 off at 90 degrees.
TDCStyleLibrary LabelledLibrary() {
    TDCStyleLibrary library;
    auto style = std::make_unique<TDCEdgeStyle>();
    style->Name = "Labelled";
    // An edge makes its boxes in the order of this list, not in their order along the route.
    // TextBoxes[0] is therefore the one on the last segment, and TextBoxes[1] the one on the
    // first, which has no text.
    style->TextBoxStyles.push_back(BoxStyle(2, 11, 90, "0..1"));
    style->TextBoxStyles.push_back(BoxStyle(0, 7, 90));
    library.AddEdgeStyle(std::move(style));
    return library;
}

TEST(Edge, FromAVertexToItselfGoesRoundItsLowerRightCorner) {
    TDCCustomVertex vertex({50, 25});
    const TDCCustomEdge edge(&vertex, &vertex, {100, 25}, {50, 50});
    // The vertex spans 0,0 to 100,50 around its centre. The route leaves the right side, goes 20
    // beyond it to 120, drops to 20 below the bottom at 70, and comes back under the vertex to
    // enter from below.
    EXPECT_EQ(Route(edge), (std::vector<TPoint>{{100, 25}, {120, 25}, {120, 70}, {50, 70}, {50, 50}}));
    // Both end handles sit on the same vertex, and each has its own entry in the list.
    EXPECT_EQ(vertex.Attached.size(), 2u);
}

TEST(Edge, LeavesTheAttachedListsOfItsEndsWhenFreed) {
    TDCCustomVertex a({50, 25});
    TDCCustomVertex b({300, 25});
    {
        // The inner block ends the edge's life while both vertices still exist, so their lists can
        // be read afterwards. An entry left behind would point at a freed handle.
        const TDCEdge edge(&a, &b, {100, 25}, {250, 25}, nullptr, "");
        // A vertex lists the end handle that is attached to it, not the edge as a whole.
        EXPECT_EQ(a.Attached, (std::vector<TDCObject*>{&edge.First()}));
        EXPECT_EQ(b.Attached, (std::vector<TDCObject*>{&edge.Last()}));
    }
    EXPECT_TRUE(a.Attached.empty());
    EXPECT_TRUE(b.Attached.empty());
}

TEST(Edge, AddsABendOnlyNearASegment) {
    const struct {
        TPoint point;
        std::vector<TPoint> route;
    } cases[] = {
        {{50, 3}, {{0, 0}, {50, 0}, {100, 0}}},
        {{50, -3}, {{0, 0}, {50, 0}, {100, 0}}},
        {{50, 4}, {{0, 0}, {100, 0}}},
        {{150, 0}, {{0, 0}, {100, 0}}},  // beyond the end
    };
    for (const auto& c : cases) {
        TDCCustomEdge edge(nullptr, nullptr, {0, 0}, {100, 0});
        // A point up to 3 off the line still makes a bend, and 4 off does not. The bend is put on
        // the line itself: {50, 3} and {50, -3} both give {50, 0}, so adding it leaves the shape
        // of the route alone.
        edge.AddBend(c.point);
        EXPECT_EQ(Route(edge), c.route) << c.point.Y;
        // With two handles there is no bend to look at, so the expression falls back to hrBend and
        // the check passes for the cases that add nothing.
        EXPECT_EQ(edge.Handles.size() > 2 ? edge.Handles[1]->Role : hrBend, hrBend);
    }
    TDCStyleLibrary library;
    auto style = std::make_unique<TDCEdgeStyle>();
    style->Name = "Straight";
    style->AllowBends = false;
    library.AddEdgeStyle(std::move(style));
    TDCEdge straight(nullptr, nullptr, {0, 0}, {100, 0}, &library, "Straight");
    // The same point gives a bend on an edge without a style, so it is AllowBends that keeps the
    // count at two here.
    straight.AddBend({50, 3});
    EXPECT_EQ(straight.Handles.size(), 2u);
}

TEST(Edge, RemovesBendsButNotItsEnds) {
    TDCCustomEdge edge(nullptr, nullptr, {0, 0}, {100, 0});
    edge.AddBend({50, 1});
    // Asking to remove an end is ignored without an error. The route needs both ends, so the
    // handle count must still be three afterwards.
    edge.RemoveHandle(edge.First());
    edge.RemoveHandle(edge.Last());
    ASSERT_EQ(edge.Handles.size(), 3u);
    edge.RemoveHandle(*edge.Handles[1]);
    EXPECT_EQ(Route(edge), (std::vector<TPoint>{{0, 0}, {100, 0}}));
}

TEST(Edge, MakeRightAngleLeavesOneBendBelowTheStart) {
    TDCCustomEdge edge(nullptr, nullptr, {0, 0}, {100, 50});
    edge.AddBend({50, 25});
    edge.AddBend({75, 37});
    edge.MakeRightAngle();
    // Both earlier bends are dropped. The one that remains takes its X from the start and its Y
    // from the end, which gives 0,50 for a route from 0,0 to 100,50.
    EXPECT_EQ(Route(edge), (std::vector<TPoint>{{0, 0}, {0, 50}, {100, 50}}));
    EXPECT_EQ(edge.Handles[1]->Role, hrBend);
}

TEST(Edge, HitTestsItsMiddleThenHandlesThenSegments) {
    TDCCustomEdge edge(nullptr, nullptr, {0, 0}, {100, 0});
    // This point is also within reach of the segment, so the result shows that a handle is
    // preferred to the line under it.
    EXPECT_EQ(edge.HitTest({2, 2}), &edge.First());
    // The middle label's anchor handle sits halfway.
    EXPECT_EQ(edge.HitTest({50, 3}), edge.Middle->AnchorHandle.get());
    // Away from the handles the segment answers with the edge itself, with the same reach of 3 as
    // AddBend.
    EXPECT_EQ(edge.HitTest({30, 3}), &edge);
    EXPECT_EQ(edge.HitTest({30, 4}), nullptr);
    // Nothing has been painted here, so the text rectangle is set by hand. The point tested next
    // lies in it and also on the anchor handle at 50,0, and the label has to win.
    edge.Middle->TextRect = {40, -10, 60, -2};
    EXPECT_EQ(edge.HitTest({50, -3}), edge.Middle.get());
}

TEST(Edge, DraggingASegmentMovesItsTwoHandles) {
    TDCCustomEdge edge(nullptr, nullptr, {0, 0}, {100, 0});
    edge.AddBend({50, 0});
    // Lifting the bend away from the straight line makes 25,25 a point of the first segment alone,
    // so it is clear which segment the drag takes hold of.
    edge.Handles[1]->SetPosition({50, 50});
    edge.MoveBy({25, 25}, {0, 10});
    // The handles at 0,0 and 50,50 both move down by 10. The last handle belongs only to the other
    // segment and stays at 100,0.
    EXPECT_EQ(Route(edge), (std::vector<TPoint>{{0, 10}, {50, 60}, {100, 0}}));
}

TEST(Edge, MiddleLabelFollowsTheFirstSegment) {
    TDCCustomEdge edge(nullptr, nullptr, {0, 0}, {100, 0});
    EXPECT_DOUBLE_EQ(edge.Middle->Ratio, 0.5);
    edge.Last().HandleMoveBy({100, 0});
    // The ratio of 0.5 is kept while the segment grows from 100 to 200 long, so the anchor goes
    // from 50 to 100 and the label moves along with it.
    EXPECT_EQ(edge.Middle->AnchorHandle->X, 100);
    EXPECT_EQ(edge.Middle->X, 100);
}

TEST(Edge, SnapsAReleasedEndOntoItsVertex) {
    TDCCustomVertex a({50, 25});
    TDCCustomVertex b({300, 25});
    TDCCustomEdge edge(&a, &b, {100, 25}, {250, 25});
    // The vertex spans 250,0 to 350,50. A point outside is brought to the nearest value on each
    // axis, so 400 becomes 350 and -30 becomes 0, the upper right corner.
    edge.Last().SnapToOwner({400, -30});
    EXPECT_EQ(edge.Last().X, 350);
    EXPECT_EQ(edge.Last().Y, 0);
    // This point lies inside the first vertex, so its X is kept and the handle is not pushed out
    // to a side.
    edge.Handles.front()->SnapToOwner({70, 30});
    EXPECT_EQ(edge.First().X, 70);
}

TEST(EdgeEnds, ArrowBaseLiesTwiceTheSizeBackAndTheSizeAside) {
    TPoint b1;
    TPoint b2;
    // With size 5 the base lies 2 * 5 = 10 behind the tip at 100, which is X 90, and 5 to either
    // side of the line. The point with the larger Y comes first.
    ArrowBasePoints({100, 0}, {0, 0}, {100, 0}, 5, b1, b2);
    EXPECT_EQ(b1, (TPoint{90, 5}));
    EXPECT_EQ(b2, (TPoint{90, -5}));
    ArrowBasePoints({7, 7}, {7, 7}, {7, 7}, 5, b1, b2);  // no length: the tip itself
    EXPECT_EQ(b1, (TPoint{7, 7}));
}

TEST(EdgeEnds, EachKindDrawsItsShapeAtTheBorderOfTheTarget) {
    const struct {
        std::uint8_t kind;
        std::vector<std::string> calls;
    } cases[] = {
        {ekNone, {}},
        {ekArrow, {"Polygon 250,25 240,30 240,20"}},
        {ekOpenArrow, {"MoveTo 250,25", "LineTo 240,30", "MoveTo 250,25", "LineTo 240,20"}},
        {ekCircle, {"Ellipse 245,20,255,30"}},
        {ekDiamond, {"Polygon 250,25 240,30 230,25 240,20"}},
        {ekDiamondAndArrow,
         {"Polygon 250,25 240,30 230,25 240,20", "MoveTo 230,25", "LineTo 220,30", "MoveTo 230,25", "LineTo 220,20"}},
        {ekDiamondAndCircle, {"Polygon 250,25 240,30 230,25 240,20", "Ellipse 225,20,235,30"}},
    };
    TDCCustomVertex source({50, 25});
    TDCCustomVertex target({300, 25});
    for (const auto& c : cases) {
        // The route ends at the centres of the vertices, yet the shapes are expected at 250,25,
        // where the line crosses the left side of the target. The compound kinds put their second
        // shape at the back point of the diamond, 230,25.
        TDCEdge edge(&source, &target, {50, 25}, {300, 25}, nullptr, "");
        edge.Style.EndKind = c.kind;
        // Without a shape at the source, the calls recorded after the line all belong to the
        // target end.
        edge.Style.StartKind = ekNone;
        TRecordingCanvas canvas;
        edge.Paint({canvas, pmScreen, 1.0, duAutomatic, {0, 0}});
        const std::vector<std::string> texts = canvas.Texts();
        // After the line MoveTo, LineTo: the end shape.
        ASSERT_GE(texts.size(), 2u);
        EXPECT_EQ(std::vector<std::string>(texts.begin() + 2, texts.end()), c.calls) << int(c.kind);
    }
}

TEST(EdgeEnds, CustomEndsAskTheStyleAtTheSourceToo) {
    TDCEdge edge(nullptr, nullptr, {0, 0}, {100, 0}, nullptr, "");
    edge.Style.StartKind = ekCustom;
    edge.Style.EndKind = ekCustom;
    std::vector<TPoint> asked;
    // The handler notes the point it is given for each end. No vertices are attached, so these
    // points are the ends of the route themselves.
    edge.Style.OnDrawCustomEnd = [&](ICanvas&, double, TDCPaintMode, TDCDataUpdateMode, TPoint, TPoint at,
                                     TDCObject* object) {
        EXPECT_EQ(object, &edge);
        asked.push_back(at);
    };
    TRecordingCanvas canvas;
    edge.Paint({canvas, pmScreen, 1.0, duAutomatic, {0, 0}});
    // The target end is asked for before the source end, and the comparison fixes that order too.
    EXPECT_EQ(asked, (std::vector<TPoint>{{100, 0}, {0, 0}}));
}

TEST(TextBox, IsPlacedOnItsSegmentWhenMade) {
    const struct {
        std::uint8_t position;
        TPoint to;
        int distance;
        int angle;
        TPoint anchor;
        TPoint reference;
    } cases[] = {
        {0, {100, 0}, 0, 0, {25, 0}, {25, 0}},
        {1, {100, 0}, 0, 0, {50, 0}, {50, 0}},
        {2, {100, 0}, 0, 0, {75, 0}, {75, 0}},
        {2, {100, 0}, 11, 90, {75, 0}, {75, -11}},
        {0, {100, 0}, 7, 90, {25, 0}, {25, 7}},
        // A vertical first segment has direction 0: 90 degrees is below.
        {0, {0, 100}, 11, 90, {0, 25}, {0, 36}},
        {0, {0, -100}, 11, 90, {0, -25}, {0, -14}},
    };
    for (const auto& c : cases) {
        TDCStyleLibrary library;
        auto style = std::make_unique<TDCEdgeStyle>();
        style->Name = "S";
        style->TextBoxStyles.push_back(BoxStyle(c.position, c.distance, c.angle));
        library.AddEdgeStyle(std::move(style));
        // The edge has a single segment, so the three positions differ just in how far along it
        // they sit: a quarter, a half and three quarters. The same 90 degrees puts a box at
        // position 0 below a horizontal line and one at position 2 above it.
        const TDCEdge edge(nullptr, nullptr, {0, 0}, c.to, &library, "S");
        ASSERT_EQ(edge.TextBoxes.size(), 1u);
        const TDCTextBox& box = *edge.TextBoxes[0];
        EXPECT_EQ((TPoint{box.AnchorHandle->X, box.AnchorHandle->Y}), c.anchor) << int(c.position);
        EXPECT_EQ((TPoint{box.X, box.Y}), c.reference) << int(c.position) << " " << c.angle;
    }
}

TEST(TextBox, IsPlacedAgainAtItsRatioWhenTheRouteMoves) {
    const TDCStyleLibrary library = LabelledLibrary();
    TDCEdge edge(nullptr, nullptr, {0, 0}, {100, 0}, &library, "Labelled");
    ASSERT_EQ(edge.TextBoxes.size(), 2u);
    EXPECT_DOUBLE_EQ(edge.TextBoxes[0]->Ratio, 0.75);
    EXPECT_DOUBLE_EQ(edge.TextBoxes[1]->Ratio, 0.25);
    // Placing a box again on an unchanged route must not move it. The offset is taken from the
    // anchor each time and does not add up over repeated calls.
    for (const auto& box : edge.TextBoxes) edge.PlaceTextBox(*box);
    EXPECT_EQ((TPoint{edge.TextBoxes[0]->X, edge.TextBoxes[0]->Y}), (TPoint{75, -11}));
    EXPECT_EQ((TPoint{edge.TextBoxes[1]->X, edge.TextBoxes[1]->Y}), (TPoint{25, 7}));
    // The route doubles to 200, so the anchors go to 0.75 * 200 = 150 and 0.25 * 200 = 50. The
    // offsets of -11 and 7 are distances in their own right and do not grow with it.
    edge.Last().HandleMoveBy({100, 0});
    EXPECT_EQ((TPoint{edge.TextBoxes[0]->X, edge.TextBoxes[0]->Y}), (TPoint{150, -11}));
    EXPECT_EQ((TPoint{edge.TextBoxes[1]->X, edge.TextBoxes[1]->Y}), (TPoint{50, 7}));
    EXPECT_EQ(edge.TextBoxes[1]->AnchorHandle->X, 50);
}

TEST(TextBox, OnTheMiddleOfThreeHandlesSitsAtTheMiddleHandle) {
    TDCStyleLibrary library;
    auto style = std::make_unique<TDCEdgeStyle>();
    style->Name = "S";
    style->TextBoxStyles.push_back(BoxStyle(1, 10, 0));
    library.AddEdgeStyle(std::move(style));
    TDCEdge edge(nullptr, nullptr, {0, 0}, {100, 0}, &library, "S");
    edge.InsertBend(1, {50, 50});
    TDCTextBox& box = *edge.TextBoxes[0];
    edge.PlaceTextBox(box);
    EXPECT_EQ((TPoint{box.AnchorHandle->X, box.AnchorHandle->Y}), (TPoint{50, 50}));
    // At 0 degrees the distance of 10 goes wholly into X, which takes the box from the bend at
    // 50,50 to 60,50.
    EXPECT_EQ((TPoint{box.X, box.Y}), (TPoint{60, 50}));
}

TEST(TextBox, PaintsItsFramedTextAndKeepsItsRectangle) {
    const TDCStyleLibrary library = LabelledLibrary();
    TDCEdge edge(nullptr, nullptr, {0, 0}, {100, 0}, &library, "Labelled");
    TDCTextBox& box = *edge.TextBoxes[0];
    TRecordingCanvas canvas;
    box.Paint({canvas, pmScreen, 1.0, duAutomatic, {0, 0}, CanvasRgb(0, 0, 255)});
    // "0..1" is 28 x 13; Round(6.5) is 6.
    EXPECT_EQ(canvas.Texts(), (std::vector<std::string>{"MoveTo 75,0", "LineTo 75,-11", "Rectangle 60,-18,91,-3",
                                                        "TextOut 61,-17 \"0..1\""}));
    // Call 1 is the LineTo of the connector that joins the anchor to the box.
    EXPECT_EQ(canvas.Calls()[1].Pen.Style, TCanvasPenStyle::Dot);
    // The text is drawn with a clear brush, so it does not paint over the frame that was drawn
    // just before it.
    EXPECT_EQ(canvas.Calls()[3].Brush.Style, TCanvasBrushStyle::Clear);
    // The rectangle is the box's point 75,-11 with half the text size on each side: 75 - 14 and 75
    // + 14, -11 - 6 and -11 + 6. Rounding each half makes it 12 high for a text of 13. The frame
    // lies 1 outside it at the left and top and 2 at the right and bottom.
    EXPECT_EQ(box.TextRect, (TRect{61, -17, 89, -5}));
    // The point is 10 away from the line, so it is found through the rectangle that Paint has just
    // stored.
    EXPECT_EQ(edge.HitTest({80, -10}), &box);
    // Without a text: nothing painted, no rectangle.
    TDCTextBox& empty = *edge.TextBoxes[1];
    canvas.Clear();
    empty.Paint({canvas, pmScreen, 1.0, duAutomatic, {0, 0}});
    EXPECT_TRUE(canvas.Texts().empty());
    // The rectangle shrinks to the box's own point, so an area from an earlier text cannot be hit.
    EXPECT_EQ(empty.TextRect, (TRect{25, 7, 25, 7}));
}

TEST(TextBox, ConnectorAndAlignmentFollowTheStyle) {
    // "abc" is 21 wide in a frame of 20: left 65, right 64, centred 65.
    const struct {
        std::uint8_t connector;
        bool selected;
        std::uint8_t alignment;
        bool line;
        std::string text;
    } cases[] = {
        {1, false, 1, false, "TextOut 64,-17 \"abc\""},
        {1, true, 2, true, "TextOut 65,-17 \"abc\""},
        {2, true, 0, false, "TextOut 65,-17 \"abc\""},
    };
    for (const auto& c : cases) {
        const TDCStyleLibrary library = LabelledLibrary();
        TDCEdge edge(nullptr, nullptr, {0, 0}, {100, 0}, &library, "Labelled");
        TDCTextBox& box = *edge.TextBoxes[0];
        box.Style.Text = "abc";
        // Mode 1 draws the connector just while the box is selected, and mode 2 leaves it out even
        // then. The library's own mode draws it for an unselected box, as the test above shows.
        box.Style.ConnectorMode = c.connector;
        box.Style.Alignment = c.alignment;
        box.Selected = c.selected;
        TRecordingCanvas canvas;
        box.Paint({canvas, pmScreen, 1.0, duAutomatic, {0, 0}});
        const std::vector<std::string> texts = canvas.Texts();
        // The connector is painted first when there is one. Without it the first call is the
        // frame, so looking at the front of the list is enough.
        EXPECT_EQ(texts.front() == "MoveTo 75,0", c.line) << int(c.connector);
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.text), texts.end()) << int(c.alignment);
        // A selected box shows its anchor handle last.
        EXPECT_EQ(texts.back() == "Rectangle 71,-4,80,5", c.selected);
    }
}

TEST(TextBox, TakesItsTextFromOnGetDataWhenItsEdgeIsPainted) {
    const TDCStyleLibrary library = LabelledLibrary();
    TDCEdge edge(nullptr, nullptr, {0, 0}, {100, 0}, &library, "Labelled");
    edge.Id = 4;
    edge.Style.OnGetData = [](int id, const std::string& name, TDCDataObject*) {
        return std::to_string(id) + name;
    };
    // A hidden box is not asked for its text. If it were, its text would become "4Box0" instead of
    // staying empty.
    edge.TextBoxes[1]->Style.Visible = false;
    TRecordingCanvas canvas;
    edge.Paint({canvas, pmScreen, 1.0, duAutomatic, {0, 0}});
    EXPECT_EQ(edge.TextBoxes[0]->Style.Text, "4Box2");
    EXPECT_EQ(edge.TextBoxes[1]->Style.Text, "");
}

}  // namespace
}  // namespace vessaro
