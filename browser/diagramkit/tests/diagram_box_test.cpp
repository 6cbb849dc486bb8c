// The diagram box: ids, scale, extent, hit tests, selection, snapping, the
// hint, the paint order and the grid and page outlines, on the recording
// canvas.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "browser/diagramkit/tests/box_fixture.h"

namespace vessaro {
namespace {

using testing::TBoxFixture;

// Starting rfind at position 0 lets it match at index 0 alone, so this is a prefix test that does
// not search the rest of the text. The order of the calls is kept, so a test that compares the
// whole list checks the order of painting too.
std::vector<std::string> CallsStarting(const std::vector<std::string>& texts, const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& text : texts)
        if (text.rfind(prefix, 0) == 0) found.push_back(text);
    return found;
}

// NextId holds the last id given, not the one to come: it is 0 after Clear, and the vertex added
// next gets 1.
TEST(DiagramBox, IdsCountFromOneAgainAfterClear) {
    TBoxFixture f;
    EXPECT_EQ(f.Vertex(0, 0)->Id, 1);
    TDCVertex* second = f.Vertex(200, 0);
    EXPECT_EQ(second->Id, 2);
    // A new vertex is selected in place of what was selected before, so the first one is no longer
    // in the list. Tests that need nothing selected call ClearSelection after building their
    // diagram.
    EXPECT_EQ(f.box.Selection(), (std::vector<TDCObject*>{second}));
    EXPECT_TRUE(f.box.Modified());
    f.box.Clear();
    EXPECT_TRUE(f.box.Vertices().empty());
    EXPECT_TRUE(f.box.Selection().empty());
    EXPECT_EQ(f.box.NextId(), 0);
    EXPECT_EQ(f.Vertex(0, 0)->Id, 1);
}

TEST(DiagramBox, AnAddedObjectIsPaintedAtOnceAndARefusedOneIsNotAdded) {
    TBoxFixture f;
    // Emptied first, so that the calls found below come from adding the vertex.
    f.host.Canvas.Clear();
    f.Vertex(0, 0);
    EXPECT_FALSE(f.host.Canvas.Calls().empty());

    // The handler refuses edges by their kind and lets vertices through, so b is still added below
    // while AddEdge gives null. Callers of AddEdge have to be ready for that null.
    f.box.OnAddObject = [](TDCObject& object, bool) { return object.Kind != okEdge; };
    auto* a = static_cast<TDCVertex*>(f.box.Vertices().front());
    TDCVertex* b = f.Vertex(200, 0);
    EXPECT_EQ(f.Edge(a, b), nullptr);
    EXPECT_TRUE(f.box.Edges().empty());
    EXPECT_TRUE(b->Attached.empty());  // the refused edge let go of its ends
}

// The handler gets the new scale by reference and the box takes the value it leaves: 400 becomes
// 200, a factor of 2.0. The direction is 0 for the step up to 400 and 1 for the step down from 200
// to 50.
TEST(DiagramBox, AScaleHandlerMayChangeTheNewScale) {
    TBoxFixture f;
    std::vector<int> directions;
    f.box.OnScaleChange = [&](int direction, int& scale) {
        directions.push_back(direction);
        if (scale == 400) scale = 200;
    };
    f.box.SetScale(400);
    EXPECT_EQ(f.box.Scale(), 200);
    EXPECT_DOUBLE_EQ(f.box.ScaleFactor(), 2.0);
    f.box.SetScale(50);
    EXPECT_EQ(directions, (std::vector<int>{0, 1}));

    // The same scale again: no event, no repaint.
    const int invalidations = f.host.Invalidations;
    f.box.SetScale(50);
    EXPECT_EQ(directions.size(), 2u);
    EXPECT_EQ(f.host.Invalidations, invalidations);
}

// Each side becomes the larger of the parent's size and the extent's far edge times the scale. At
// 100 % that is max(300, 490) by max(200, 80), at 300 % max(300, 1470) by max(200, 240). The far
// edge counts, not the extent's own width of 100, so the free space left of the vertex is kept.
TEST(DiagramBox, AutoSizeTakesTheParentsSizeOrTheScaledExtent) {
    TBoxFixture f;
    f.box.SetAutoSize(true);
    f.box.SetParentSize(300, 200);
    EXPECT_EQ(f.box.CalcExtent().Right, 0);
    EXPECT_EQ(f.box.Width(), 300);
    EXPECT_EQ(f.box.Height(), 200);

    f.Vertex(400, 20);  // 400..480 x 20..70: extent 390..490 x 10..80
    const TRect extent = f.box.CalcExtent();
    EXPECT_EQ(extent.Left, 390);
    EXPECT_EQ(extent.Right, 490);
    EXPECT_EQ(extent.Bottom, 80);
    f.box.Resize();
    EXPECT_EQ(f.box.Width(), 490);
    EXPECT_EQ(f.box.Height(), 200);
    f.box.SetScale(300);
    f.box.Resize();
    EXPECT_EQ(f.box.Width(), 1470);
    EXPECT_EQ(f.box.Height(), 240);
    EXPECT_GT(f.host.Resizes, 0);
}

TEST(DiagramBox, TheExtentTakesEdgePointsToo) {
    TBoxFixture f;
    TDCVertex* a = f.Vertex(0, 0);
    TDCVertex* b = f.Vertex(200, 0);
    TDCEdge* edge = f.Edge(a, b);
    // The vertices alone would end the extent at 50 + 10 = 60. The bend at y 300 moves that to
    // 310, with the same margin of 10.
    edge->InsertBend(1, {150, 300});
    EXPECT_EQ(f.box.CalcExtent().Bottom, 310);
}

TEST(DiagramBox, ASelectedEdgeOverAVertexIsHitFirst) {
    TBoxFixture f;
    TDCVertex* a = f.Vertex(0, 0);
    TDCVertex* b = f.Vertex(200, 0);
    TDCVertex* over = f.Vertex(100, 0);  // 100..180: the edge at y 25 runs across it
    TDCEdge* edge = f.Edge(a, b);
    // The first hit test needs the edge unselected. The point (140, 25) lies on the edge and in
    // the vertex, and the vertex wins until the edge is selected.
    f.box.ClearSelection();
    EXPECT_EQ(f.box.ObjectAt({140, 25}), over);
    f.box.Select(edge, false);
    EXPECT_EQ(f.box.ObjectAt({140, 25}), edge);
    // This point is 20 below the edge's line but still in the vertex (y 0..50), so selecting the
    // edge gives it no claim here.
    EXPECT_EQ(f.box.ObjectAt({140, 45}), over);
}

TEST(DiagramBox, TheLastVertexInTheListWins) {
    TBoxFixture f;
    f.Vertex(0, 0);
    TDCVertex* top = f.Vertex(40, 10);
    f.box.ClearSelection();
    // The point lies in both vertices, 0..80 x 0..50 and 40..120 x 10..60, so the order in the
    // list decides.
    EXPECT_EQ(f.box.VertexAt({60, 30}), top);
    EXPECT_EQ(f.box.VertexAt({500, 500}), nullptr);
}

TEST(DiagramBox, FindObjectByIdPrefersTheVertex) {
    TBoxFixture f;
    TDCVertex* a = f.Vertex(0, 0);
    TDCVertex* b = f.Vertex(200, 0);
    TDCEdge* edge = f.Edge(a, b);
    EXPECT_EQ(f.box.FindObjectById(3), edge);
    // The edge now shares id 1 with the first vertex, so the lookup has two candidates.
    edge->Id = 1;
    EXPECT_EQ(f.box.FindObjectById(1), a);
    EXPECT_EQ(f.box.FindObjectById(9), nullptr);
}

TEST(DiagramBox, SelectInRectTakesVerticesInsideAndBendHandles) {
    TBoxFixture f;
    TDCVertex* a = f.Vertex(0, 0);
    TDCVertex* b = f.Vertex(200, 0);
    f.Vertex(400, 0);
    TDCEdge* edge = f.Edge(a, b);
    TDCHandle& bend = edge->InsertBend(1, {150, 100});
    // The first vertex (0..80 x 0..50) is wholly inside and the other two begin at 200 and 400.
    // The bend sits exactly on the corner (150, 100) and still counts. It is selected as an object
    // of its own, without its edge.
    f.box.SelectInRect({-5, -5, 150, 100}, false);
    EXPECT_EQ(f.box.Selection(), (std::vector<TDCObject*>{a, &bend}));
    EXPECT_FALSE(edge->Selected);

    f.box.SelectAll();
    // Three vertices and the edge. The bend handle is not taken by itself, and the edge comes
    // after the vertices.
    EXPECT_EQ(f.box.Selection().size(), 4u);
    EXPECT_EQ(f.box.Selection().back(), edge);
}

TEST(DiagramBox, MovingTheSelectionAsksTheMoveHandler) {
    TBoxFixture f;
    TDCVertex* a = f.Vertex(0, 0);
    TDCVertex* b = f.Vertex(200, 0);
    f.box.SelectAll();
    // The handler is asked per object and may change the movement through the reference. Zeroing
    // it for b holds b back while a still moves by (10, 5).
    f.box.OnMoveObject = [&](std::int32_t id, TPoint& movement) {
        if (id == b->Id) movement = {0, 0};
    };
    f.box.MoveSelection({10, 5});
    EXPECT_EQ(a->Left, 10);
    EXPECT_EQ(a->Top, 5);
    EXPECT_EQ(b->Left, 200);
}

// The displacement is what must be added to reach the grid line: 60 - 10 = 50 and 80 + 20 = 100.
// At the midpoint 75 it goes down to 50. Negative coordinates round to the nearest line as well,
// -40 to -50 and -10 to 0, which plain integer division towards zero would not give.
TEST(DiagramBox, GridDisplacementTakesTheNearestGridLine) {
    TBoxFixture f;
    f.box.SetGridStep(50);
    const struct {
        int coordinate;
        int displacement;
    } cases[] = {{0, 0}, {60, -10}, {75, -25}, {80, 20}, {100, 0}, {-10, 10}, {-40, -10}, {-80, -20}};
    for (const auto& c : cases) EXPECT_EQ(f.box.GridDisplacement(c.coordinate), c.displacement) << c.coordinate;
}

TEST(DiagramBox, SnappingMovesVerticesAndBendsOntoTheGrid) {
    TBoxFixture f;
    TDCVertex* a = f.Vertex(12, 7);
    TDCVertex* b = f.Vertex(300, 7);
    TDCEdge* edge = f.Edge(a, b);
    TDCHandle& bend = edge->InsertBend(1, {161, 139});
    f.box.SnapObject(a);
    EXPECT_EQ(a->Left, 12);  // without SnapToGrid nothing moves
    f.box.SnapToGrid = true;
    // The style's grid point is the top-left corner.
    f.box.SnapObject(a);
    EXPECT_EQ(a->Left, 0);
    EXPECT_EQ(a->Top, 0);
    f.box.SnapObject(edge);
    EXPECT_EQ(bend.X, 150);
    EXPECT_EQ(bend.Y, 150);
    // Taken after the vertex and the edge have been snapped, so their moves do not count. Snapping
    // an end handle by itself leaves it where it is, unlike the bend above.
    const TPoint start{edge->First().X, edge->First().Y};
    f.box.SnapObject(&edge->First());
    EXPECT_EQ(edge->First().X, start.X);
}

TEST(DiagramBox, ScreenModePaintsSelectedEdgesAboveTheVertices) {
    TBoxFixture f;
    TDCVertex* a = f.Vertex(0, 0);
    TDCVertex* b = f.Vertex(200, 0);
    TDCEdge* edge = f.Edge(a, b);
    // The colour marks the edge's calls, so its place in the paint order can be found without
    // knowing the text of the line it draws.
    edge->Style.Pen.Color = 0x123456;
    const auto edgeLine = [](const TRecordingCanvas& canvas) {
        for (std::size_t i = 0; i < canvas.Calls().size(); ++i)
            if (canvas.Calls()[i].Pen.Color == 0x123456) return i;
        return canvas.Calls().size();
    };
    const auto firstRectangle = [](const TRecordingCanvas& canvas) {
        for (std::size_t i = 0; i < canvas.Calls().size(); ++i)
            if (canvas.Calls()[i].Text.rfind("Rectangle 0,0,", 0) == 0) return i;
        return canvas.Calls().size();
    };
    for (TDCPaintMode mode : {pmScreen, pmBitmap}) {
        for (bool selected : {false, true}) {
            f.box.ClearSelection();
            if (selected) f.box.Select(edge, false);
            TRecordingCanvas canvas;
            f.box.PaintObjects(canvas, mode, {0, 0});
            // The edge comes after the first vertex's frame in one of the four combinations,
            // screen mode with the edge selected. In a bitmap the selection does not change the
            // order.
            const bool edgeLast = mode == pmScreen && selected;
            EXPECT_EQ(edgeLine(canvas) > firstRectangle(canvas), edgeLast) << mode << selected;
        }
    }
}

// A step of 50 at 200 % is 100 pixels. The horizontal lines come first, at 100 and 200 of the
// height 250, then the vertical ones at 100, 200 and 300 of the width 350. No line is drawn at 0.
TEST(DiagramBox, GridLinesEvery100PixelsAt200Percent) {
    TBoxFixture f;
    f.box.SetBounds(350, 250);
    f.box.SetGridStep(50);
    f.box.SetScale(200);
    f.box.SetShowGrid(true);
    TRecordingCanvas canvas({0, 0, 350, 250});
    f.box.Paint(canvas);
    EXPECT_EQ(CallsStarting(canvas.Texts(), "LineTo"),
              (std::vector<std::string>{"LineTo 350,100", "LineTo 350,200", "LineTo 100,250", "LineTo 200,250",
                                        "LineTo 300,250"}));
}

TEST(DiagramBox, PrinterPagesAreA4AtScreenResolutionByDefault) {
    TBoxFixture f;
    // Large enough for one page border each way: 794 is below 1000 and 1123 below 1200, while a
    // second border at 1588 or 2246 would fall outside.
    f.box.SetBounds(1000, 1200);
    f.box.SetShowPrinterPage(true);
    TRecordingCanvas canvas({0, 0, 1000, 1200});
    f.box.PaintPrinterPages(canvas);
    EXPECT_EQ(CallsStarting(canvas.Texts(), "MoveTo"),
              (std::vector<std::string>{"MoveTo 794,0", "MoveTo 0,1123"}));

    // A printer of 192 dpi has pages as large, and prints at twice the size.
    struct THalfPrinter : TDCDefaultPrinter {
        int PixelsPerInchY() const override { return 192; }
        int PageWidth() const override { return 1588; }
        int PageHeight() const override { return 2246; }
    } printer;
    f.box.Printer = &printer;
    // 192 dpi against the screen's 96 gives the factor 2. The printer's page of 1588 x 2246
    // divided by it is again 794 x 1123, so the borders below have to match the first ones.
    EXPECT_EQ(f.box.PrintFactor(), 2);
    TRecordingCanvas again({0, 0, 1000, 1200});
    f.box.PaintPrinterPages(again);
    EXPECT_EQ(CallsStarting(again.Texts(), "MoveTo"), CallsStarting(canvas.Texts(), "MoveTo"));
}

TEST(DiagramBox, OnlyTheLinesInThePaintedAreaAreDrawn) {
    // A box of a stored size far larger than any screen: the grid and the
    // pages cost only what is painted.
    TBoxFixture f;
    f.box.SetBounds(2000000000, 2000000000);
    f.box.SetGridStep(1);
    f.box.SetShowGrid(true);
    f.box.SetShowPrinterPage(true);
    TRecordingCanvas canvas({0, 0, 100, 100});
    canvas.SetClipRect({0, 50, 100, 60});
    f.box.Paint(canvas);
    // At a step of 1 the clip of 100 x 10 pixels crosses about 110 grid lines, each a MoveTo and a
    // LineTo, which stays below 300. A loop over the whole box would run to billions.
    EXPECT_LT(canvas.Calls().size(), 300u);
    EXPECT_EQ(CallsStarting(canvas.Texts(), "MoveTo 0,55").size(), 1u);
}

TEST(DiagramBox, TheHintComesOnATickAndGoesWithTheNextEvent) {
    TBoxFixture f;
    TDCVertex* a = f.Vertex(0, 0);
    a->Hint = "TSmplGroup";
    f.box.ShowDiagramHint = true;
    f.box.MouseMove(0, 20, 30);
    EXPECT_EQ(f.host.TimerStarts, (std::vector<int>{1000}));
    // HintTick is what the host calls when the timer it was asked to start runs out. Calling it
    // directly spares the test the wait.
    f.box.HintTick();
    EXPECT_TRUE(f.box.HintShown());
    EXPECT_EQ(f.box.HintText(), "TSmplGroup");
    TRecordingCanvas canvas;
    f.box.Paint(canvas);
    // The hint is the last call, so it lies above the diagram. Its text starts at the mouse's x
    // and 16 above its y of 30.
    EXPECT_EQ(canvas.Texts().back(), "TextOut 20,14 \"TSmplGroup\"");

    f.box.MouseMove(0, 500, 500);
    EXPECT_FALSE(f.box.HintShown());
    f.box.HintTick();
    EXPECT_FALSE(f.box.HintShown());  // nothing under the mouse
    f.box.ShowDiagramHint = false;
    f.box.MouseMove(0, 20, 30);
    f.box.HintTick();
    EXPECT_FALSE(f.box.HintShown());
}

TEST(DiagramBox, CopyingTheSelectionPutsItsBoundsAsABitmap) {
    TBoxFixture f;
    f.Vertex(100, 100);
    f.Vertex(300, 100);
    f.box.ClearSelection();
    f.box.CopySelectionToClipboard();
    EXPECT_TRUE(f.clipboard.Bitmaps.empty());  // nothing selected

    f.box.SelectAll();
    // With true as argument no bitmap is put, even though both vertices are selected.
    f.box.CopySelectionToClipboard(true);
    EXPECT_TRUE(f.clipboard.Bitmaps.empty());
    f.box.SetScale(200);
    f.box.CopySelectionToClipboard();
    ASSERT_EQ(f.clipboard.Bitmaps.size(), 1u);
    const TDCClipboardPicture& picture = f.clipboard.Bitmaps[0];
    // The selection spans 100..380 x 100..150. With the margin of 10 that is 300 x 70 units, or
    // 600 x 140 pixels at 200 %.
    EXPECT_EQ(picture.Width, (380 + 10 - 90) * 2);
    EXPECT_EQ(picture.Height, (150 + 10 - 90) * 2);
    TRecordingCanvas canvas;
    picture.Paint(canvas);
    // The first vertex's frame lies 10 units in, at 200 %.
    const std::vector<std::string> texts = canvas.Texts();
    // The picture's origin is the corner (90, 90), so the frame 100..180 x 100..150 becomes 10..90
    // x 10..60, then doubled.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Rectangle 20,20,180,120"), texts.end());
}

TEST(DiagramBox, ThePictureHasNoHandlesNorHint) {
    TBoxFixture f;
    TDCVertex* a = f.Vertex(0, 0);
    a->Hint = "A";
    f.box.ShowDiagramHint = true;
    f.box.MouseMove(0, 10, 10);
    // The hint has to be showing, and the new vertex selected, or the screen would have nothing
    // that the picture leaves out.
    f.box.HintTick();
    TRecordingCanvas screen;
    f.box.Paint(screen);
    TRecordingCanvas picture;
    f.box.PaintPicture(picture);
    EXPECT_LT(picture.Calls().size(), screen.Calls().size());
    for (const TCanvasCall& call : picture.Calls()) EXPECT_EQ(call.Text.find("TextOut"), std::string::npos);
}

}  // namespace
}  // namespace vessaro
