// The actors through the box's events: the user actor's coordinates, the
// edit actor's drags, rubber band, corner resizing and right clicks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browser/diagramkit/tests/box_fixture.h"

namespace vessaro {
namespace {

using testing::TBoxFixture;

// A press, moves and a release of the left button, device units.
void DragOnBox(TDCDiagramBox& box, TPoint from, TPoint to, TDCShiftState shift = 0) {
    box.MouseMove(shift, from.X, from.Y);
    // The button's own flag is added for the press and the moves, and is gone again at the
    // release.
    box.MouseDown(TDCMouseButton::Left, shift | ssLeft, from.X, from.Y);
    // The stop halfway gives each drag two moves with the button down. The rubber band test relies
    // on this midpoint for its expected rectangles.
    box.MouseMove(shift | ssLeft, (from.X + to.X) / 2, (from.Y + to.Y) / 2);
    box.MouseMove(shift | ssLeft, to.X, to.Y);
    box.MouseUp(TDCMouseButton::Left, shift, to.X, to.Y);
}

// Press and release fall on the same point, so no drag takes place. Unlike DragOnBox, this passes
// the shift state on without a button flag.
void ClickOnBox(TDCDiagramBox& box, TPoint at, TDCMouseButton button, TDCShiftState shift = 0) {
    box.MouseMove(shift, at.X, at.Y);
    box.MouseDown(button, shift, at.X, at.Y);
    box.MouseUp(button, shift, at.X, at.Y);
}

TEST(UserActor, PassesMovesInLogicalAndPressesInDeviceUnits) {
    TBoxFixture f;
    TDCUserActor actor;
    // One shared log for all handlers, so the test checks their order as well as their
    // coordinates.
    std::vector<std::string> seen;
    actor.OnMouseDown = [&](TDCActor&, TDCMouseButton, TDCShiftState, int x, int y) {
        seen.push_back("down " + std::to_string(x) + "," + std::to_string(y));
    };
    actor.OnMouseMove = [&](TDCActor&, TDCShiftState, int x, int y) {
        seen.push_back("move " + std::to_string(x) + "," + std::to_string(y));
    };
    actor.OnMouseUp = [&](TDCActor&, TDCMouseButton, TDCShiftState, int x, int y) {
        seen.push_back("up " + std::to_string(x) + "," + std::to_string(y));
    };
    actor.OnRightClick = [&](TDCActor& sender) { seen.push_back(&sender == &actor ? "right click" : "?"); };
    actor.OnClick = [&](TDCActor&) { seen.push_back("click"); };
    f.box.SetActor(&actor);
    EXPECT_EQ(actor.Box, &f.box);
    // At 200 per cent the device point 100,60 is 50,30 in diagram units, which makes the two kinds
    // of coordinates distinguishable.
    f.box.SetScale(200);
    f.box.MouseMove(0, 100, 60);
    f.box.MouseDown(TDCMouseButton::Right, 0, 100, 60);
    f.box.MouseUp(TDCMouseButton::Right, 0, 100, 60);
    f.box.Click();
    // The right click is expected between press and release, and both of those keep device units
    // while the move is converted.
    EXPECT_EQ(seen, (std::vector<std::string>{"move 50,30", "down 100,60", "right click", "up 100,60", "click"}));
    EXPECT_EQ(f.box.MousePos().X, 50);
}

TEST(EditActor, DraggingOneOfThreeSelectedVerticesMovesAllThree) {
    TBoxFixture f;
    TDCEditActor actor;
    f.box.SetActor(&actor);
    std::vector<TDCVertex*> vertices{f.Vertex(0, 0), f.Vertex(200, 0), f.Vertex(400, 0)};
    TDCEdge* edge = f.Edge(vertices[0], vertices[1]);
    // Adding objects changes the selection, so it is emptied before the three vertices are
    // selected one by one.
    f.box.ClearSelection();
    for (TDCVertex* vertex : vertices) f.box.Select(vertex, true);
    int afterMovement = 0;
    actor.OnAfterMovement = [&](TDCActor&) { ++afterMovement; };
    f.box.SetScale(200);

    DragOnBox(f.box, {440, 50}, {500, 90});  // on the second vertex: 30, 20 in diagram units
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        EXPECT_EQ(vertices[i]->Left, static_cast<int>(i) * 200 + 30) << i;
        EXPECT_EQ(vertices[i]->Top, 20) << i;
    }
    // The edge starts at the first vertex's right side, x 80, which moved by 30.
    EXPECT_EQ(edge->First().X, 110);  // the edge's ends went along
    EXPECT_EQ(f.box.Selection().size(), 3u);
    // One call for the whole drag, although it has two moves and three vertices.
    EXPECT_EQ(afterMovement, 1);
    EXPECT_EQ(actor.State, esIdle);

    // A click without a drag keeps all three.
    ClickOnBox(f.box, {500, 90}, TDCMouseButton::Left);
    // The click at 500,90 is 250,45 in diagram units, inside the second vertex at its new place,
    // 230..310 by 20..70.
    EXPECT_EQ(f.box.Selection().size(), 3u);
    EXPECT_EQ(vertices[1]->Left, 230);
}

TEST(EditActor, TheDraggedOutlineIsDrawnInvertingAndRemovedByTheRepaint) {
    TBoxFixture f;
    TDCEditActor actor;
    f.box.SetActor(&actor);
    f.Vertex(0, 0);
    // Drops the calls made while the vertex was added, so that the count below covers the drag
    // alone.
    f.host.Canvas.Clear();
    const int invalidations = f.host.Invalidations;
    DragOnBox(f.box, {10, 10}, {30, 10});
    int inverting = 0;
    for (const TCanvasCall& call : f.host.Canvas.Calls())
        if (call.Pen.Mode == TCanvasPenMode::NotXor) ++inverting;
    EXPECT_EQ(inverting % 2, 0);  // drawn and erased in pairs, one pair per move
    // Needed beside the parity check, which a drag that drew no outline would also pass.
    EXPECT_GT(inverting, 0);
    EXPECT_GT(f.host.Invalidations, invalidations);
}

TEST(EditActor, ARubberBandWithShiftAddsToTheSelection) {
    TBoxFixture f;
    TDCEditActor actor;
    f.box.SetActor(&actor);
    TDCVertex* a = f.Vertex(0, 0);
    TDCVertex* b = f.Vertex(200, 200);
    TDCVertex* c = f.Vertex(400, 200);
    // Adding b and c changed the selection, and this brings it back to a alone.
    f.box.Select(a, false);

    f.host.Canvas.Clear();
    // Dragged up and to the left, so the expected rectangles also show that the corners are put in
    // order, smaller coordinates first.
    DragOnBox(f.box, {600, 300}, {190, 190}, ssShift);
    // The band covers 190..600 by 190..300 and so holds b and c whole. Vertex a lies outside it
    // and stays selected because of Shift.
    EXPECT_EQ(f.box.Selection(), (std::vector<TDCObject*>{a, b, c}));
    // The band: drawn at the press, then erased and drawn per move, erased at
    // the release; each in the inverting mode.
    std::vector<std::string> bands;
    for (const TCanvasCall& call : f.host.Canvas.Calls()) {
        EXPECT_EQ(call.Pen.Mode, TCanvasPenMode::NotXor);
        bands.push_back(call.Text);
    }
    // The first pair has no size because it is the band at the press point. The middle pair is the
    // halfway stop of DragOnBox: (600 + 190) / 2 = 395 and (300 + 190) / 2 = 245.
    EXPECT_EQ(bands, (std::vector<std::string>{"Rectangle 600,300,600,300", "Rectangle 600,300,600,300",
                                               "Rectangle 395,245,600,300", "Rectangle 395,245,600,300",
                                               "Rectangle 190,190,600,300", "Rectangle 190,190,600,300"}));

    // Without Shift the band's contents replace the selection.
    DragOnBox(f.box, {-10, -10}, {100, 100});
    // This band reaches from -10 to 100 both ways and contains only a, which spans 0..80 by 0..50.
    EXPECT_EQ(f.box.Selection(), (std::vector<TDCObject*>{a}));
}

TEST(EditActor, ACornerHandleResizesItsVertex) {
    TBoxFixture f;
    TDCEditActor actor;
    f.box.SetActor(&actor);
    TDCVertex* a = f.Vertex(100, 100);  // 100..180 x 100..150, selected: its corners are shown
    DragOnBox(f.box, {180, 150}, {220, 190});
    // The corner opposite the dragged one stays put, while the dragged corner moves by 40 both
    // ways, from 180,150 to 220,190.
    EXPECT_EQ(a->Left, 100);
    EXPECT_EQ(a->Top, 100);
    EXPECT_EQ(a->Right, 220);
    EXPECT_EQ(a->Bottom, 190);
    EXPECT_EQ(f.box.Selection(), (std::vector<TDCObject*>{a}));
}

TEST(EditActor, RightClicksOnEmptySpaceClearTheSelectionUnlessShiftIsHeld) {
    TBoxFixture f;
    TDCEditActor actor;
    f.box.SetActor(&actor);
    TDCVertex* a = f.Vertex(0, 0);
    // Relies on a being selected by its creation, so that Shift has a selection to keep.
    ClickOnBox(f.box, {500, 500}, TDCMouseButton::Right, ssShift);
    EXPECT_EQ(f.box.Selection(), (std::vector<TDCObject*>{a}));
    ClickOnBox(f.box, {500, 500}, TDCMouseButton::Right);
    EXPECT_TRUE(f.box.Selection().empty());
    // The selection is empty at this point, so the right click on a must select it by itself.
    ClickOnBox(f.box, {10, 10}, TDCMouseButton::Right);
    EXPECT_EQ(f.box.Selection(), (std::vector<TDCObject*>{a}));
}

TEST(EditActor, ASelectedEdgeGetsABendOnAClickAndLosesItOnARightClick) {
    TBoxFixture f;
    TDCEditActor actor;
    f.box.SetActor(&actor);
    TDCVertex* a = f.Vertex(0, 0);
    TDCVertex* b = f.Vertex(200, 0);
    TDCEdge* edge = f.Edge(a, b);  // selected when added
    // The edge runs at y 25 between x 80 and x 200, so this click is one unit off the line and
    // still has to hit it.
    ClickOnBox(f.box, {140, 26}, TDCMouseButton::Left);
    // An ASSERT, because the next lines read Handles[1] and must not run without the new bend.
    ASSERT_EQ(edge->Handles.size(), 3u);
    EXPECT_EQ(edge->Handles[1]->X, 140);
    // The bend is placed on the line at y 25, not at the clicked y 26.
    EXPECT_EQ(edge->Handles[1]->Y, 25);

    ClickOnBox(f.box, {140, 25}, TDCMouseButton::Right);
    EXPECT_EQ(edge->Handles.size(), 2u);
    // The removed bend must not stay behind in the selection, so no handle of any kind may be
    // selected afterwards.
    for (TDCObject* selected : f.box.Selection()) EXPECT_NE(selected->Kind, okHandle);
}

}  // namespace
}  // namespace vessaro
