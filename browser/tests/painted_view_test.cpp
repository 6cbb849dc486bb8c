/*
 * Checks how the tree diagram view paints and reacts to the mouse, by comparing the calls a
 * recording canvas kept as text. The fixture's Show hands a three-node diagram to the view and
 * paints it; the tests then read the calls back, whole or filtered by Lines and BoxColours. Show
 * has to run before the mouse calls, since it attaches the canvas and sets the diagram they hit.
 * The record keeps growing, so a test that looks at a single mouse move clears it first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "browser/help_displayer.h"
#include "browser/painted_view.h"
#include "browser/tests/recording_win_help.h"
#include "foundation/base/recording_canvas.h"
#include "foundation/host/scripted_host.h"
#include "sourceanalysis/diagram/tree_diagram.h"

using namespace vessaro;
using namespace vessaro::browser_tests;

namespace {

// Returns the node it was given, so the root can be placed and bound to a reference in one
// statement.
TqsTreeDiagramNode& Place(TqsTreeDiagramNode& node, int left, int top, int right, int bottom) {
    node.Left = left;
    node.Top = top;
    node.Right = right;
    node.Bottom = bottom;
    return node;
}

// TA with the children TB and TC, laid out left to right.
std::unique_ptr<TqsTreeDiagram> SmallDiagram(bool horizontal, int childShift) {
    auto diagram = std::make_unique<TqsTreeDiagram>();
    diagram->Horizontal = horizontal;
    TqsTreeDiagramNode& root = Place(*diagram->Root(), 10, 10, 50, 30);
    root.SetName("TA");
    // The tree takes over the new node; the pointer kept here is only borrowed, for placing it
    // below.
    auto* b = static_cast<TqsTreeDiagramNode*>(root.AddChild(std::make_unique<TqsTreeDiagramNode>("TB")));
    auto* c = static_cast<TqsTreeDiagramNode*>(root.AddChild(std::make_unique<TqsTreeDiagramNode>("TC")));
    if (horizontal) {
        // The shift moves TB alone, across the direction of the tree. With 2 it spans 12 to 32 in
        // height, so its centre is 22 against the root's 20.
        Place(*b, 70, 10 + childShift, 110, 30 + childShift);
        Place(*c, 70, 50, 110, 70);
    } else {
        // Here the shift goes sideways: 2 puts TB at 12 to 52, centre 32 against the root's 30.
        Place(*b, 10 + childShift, 50, 50 + childShift, 70);
        Place(*c, 60, 50, 100, 70);
    }
    diagram->SetNodesDiagram();
    return diagram;
}

// The calls that drew lines.
std::vector<std::string> Lines(const TRecordingCanvas& canvas) {
    std::vector<std::string> lines;
    for (const std::string& text : canvas.Texts())
        if (text.rfind("MoveTo", 0) == 0 || text.rfind("LineTo", 0) == 0) lines.push_back(text);
    return lines;
}

// The fill colour of every node box drawn (shadows left out).
std::vector<TCanvasColor> BoxColours(const TRecordingCanvas& canvas) {
    std::vector<TCanvasColor> colours;
    // A shadow is told from a box by its black brush and the selection outline by its clear one,
    // so a box filled with black would be left out too.
    for (const TCanvasCall& call : canvas.Calls())
        if (call.Text.rfind("Rectangle", 0) == 0 && call.Brush.Color != 0 && call.Brush.Style == TCanvasBrushStyle::Solid)
            colours.push_back(call.Brush.Color);
    return colours;
}

// Blue sits in the high byte and red in the low one.
constexpr TCanvasColor kNavy = 0x800000;
constexpr TCanvasColor kRed = 0x0000FF;

}  // namespace

class PaintedView : public ::testing::Test {
protected:
    // The fixture keeps the diagram alive while the view works with a bare pointer to it. An empty
    // name means no selection.
    void Show(std::unique_ptr<TqsTreeDiagram> diagram, const std::string& selected = "") {
        diagram_ = std::move(diagram);
        view_.Attach(&canvas_, 400, 300);
        view_.Reset();
        view_.TreeDiagram = diagram_.get();
        // The root is compared by name here because the search covers only its descendants.
        view_.Selected = selected.empty() ? nullptr
                                          : static_cast<TqsTreeDiagramNode*>(
                                                selected == "TA" ? diagram_->Root()
                                                                 : diagram_->Root()->FindDescendant(selected));
        view_.ScrollHome();
        view_.Paint();
    }

    TRecordingCanvas canvas_{TRect{0, 0, 400, 300}};
    TqsVisualTreeDiagram view_;
    std::unique_ptr<TqsTreeDiagram> diagram_;
};

TEST_F(PaintedView, EdgesRunStraightWhenTheCentresDifferByOneAndSlantedBeyond) {
    struct Case {
        bool horizontal;
        int shift;
        std::vector<std::string> firstEdge;
    };
    // TA ends at x 50 with its centre at height 20. A shift of 1 puts TB's centre at 21, and the
    // line still ends at 20; a shift of 2 puts it at 22, and the line ends there.
    const Case cases[] = {
        // Horizontal: from the parent's right side at its centre height.
        {true, 1, {"MoveTo 50,20", "LineTo 70,20"}},
        {true, -1, {"MoveTo 50,20", "LineTo 70,20"}},
        {true, 2, {"MoveTo 50,20", "LineTo 70,22"}},
        // Vertical: from the parent's bottom at its centre.
        {false, 1, {"MoveTo 30,30", "LineTo 30,50"}},
        {false, 2, {"MoveTo 30,30", "LineTo 32,50"}},
    };
    for (const Case& c : cases) {
        canvas_.Clear();
        Show(SmallDiagram(c.horizontal, c.shift));
        const std::vector<std::string> lines = Lines(canvas_);
        // Two edges of two calls, TB's first. The check must be fatal, as the next one reads the
        // first two entries.
        ASSERT_EQ(lines.size(), 4u);
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 2), c.firstEdge)
            << (c.horizontal ? "horizontal " : "vertical ") << c.shift;
    }
}

TEST_F(PaintedView, EdgesComeBeforeTheBoxesAndTheSelectionIsOutlined) {
    Show(SmallDiagram(true, 0), "TB");
    // A shadow is its box moved by 5 both ways: TA's 10,10,50,30 gives 15,15,55,35. It comes
    // before its box, which then covers the overlap.
    const std::vector<std::string> expected = {
        "FillRect 0,0,400,300",
        "MoveTo 50,20", "LineTo 70,20", "MoveTo 50,20", "LineTo 70,60",
        "Rectangle 15,15,55,35", "Rectangle 10,10,50,30", "TextOut 23,14 \"TA\"",
        "Rectangle 75,15,115,35", "Rectangle 70,10,110,30", "TextOut 83,14 \"TB\"",
        "Rectangle 75,55,115,75", "Rectangle 70,50,110,70", "TextOut 83,54 \"TC\"",
        // 5 beyond on the top and left, 5 and the shadow on the right and
        // bottom.
        "Rectangle 65,5,120,40",
    };
    std::vector<std::string> texts = canvas_.Texts();
    // Reset erased before the picture was painted.
    ASSERT_GE(texts.size(), expected.size());
    // Keeps the tail as long as the expected list, which drops what was recorded before the final
    // paint.
    texts.erase(texts.begin(), texts.end() - static_cast<long>(expected.size()));
    EXPECT_EQ(texts, expected);
    const TCanvasCall& outline = canvas_.Calls().back();
    EXPECT_EQ(outline.Pen.Color, kRed);
    EXPECT_EQ(outline.Pen.Width, 2);
    EXPECT_EQ(outline.Brush.Style, TCanvasBrushStyle::Clear);
    // The outline's pen width of 2 must not stay behind on the canvas.
    EXPECT_EQ(view_.Canvas()->Pen().Width, 1);
    // Shadow black with the blue-grey border, box navy, name white.
    const auto& calls = canvas_.Calls();
    // Index of the FillRect. From there 1 is the first MoveTo, 5 TA's shadow, 6 its box and 7 its
    // name.
    const size_t first = calls.size() - expected.size();
    EXPECT_EQ(calls[first + 1].Pen.Color, 0u);
    EXPECT_EQ(calls[first + 5].Brush.Color, 0u);
    EXPECT_EQ(calls[first + 5].Pen.Color, 0x806850u);
    EXPECT_EQ(calls[first + 6].Brush.Color, kNavy);
    EXPECT_EQ(calls[first + 7].Font.Color, 0xFFFFFFu);
    EXPECT_EQ(calls[first + 7].Font.Name, "Arial");
}

TEST_F(PaintedView, HoveringRedrawsTheNodeLeftInNavyAndTheNodeEnteredInRed) {
    Show(SmallDiagram(true, 0));
    canvas_.Clear();
    view_.MouseMove(0, 20, 20);  // onto TA
    EXPECT_EQ(BoxColours(canvas_), (std::vector<TCanvasColor>{kRed}));
    canvas_.Clear();
    view_.MouseMove(0, 80, 20);  // from TA to TB
    EXPECT_EQ(BoxColours(canvas_), (std::vector<TCanvasColor>{kNavy, kRed}));
    // Entry 0 is the shadow and entry 1 the box, so this shows that the navy box was TA's.
    EXPECT_EQ(canvas_.Texts()[1], "Rectangle 10,10,50,30");
    canvas_.Clear();
    // Still on TB: the node left before is drawn normal once more.
    view_.MouseMove(0, 80, 25);
    EXPECT_EQ(BoxColours(canvas_), (std::vector<TCanvasColor>{kNavy}));
    EXPECT_EQ(canvas_.Texts()[1], "Rectangle 10,10,50,30");
    canvas_.Clear();
    view_.MouseMove(0, 300, 200);  // onto nothing
    EXPECT_EQ(BoxColours(canvas_), (std::vector<TCanvasColor>{kNavy}));
    EXPECT_EQ(canvas_.Texts()[1], "Rectangle 70,10,110,30");
    EXPECT_EQ(view_.Hovered(), nullptr);
    EXPECT_FALSE(view_.UseScrollOffset);
}

TEST_F(PaintedView, ALeftClickJumpsWhenThereIsAHelpDisplayerAndEveryClickIsReported) {
    // No help displayer is set yet, so the first left click is reported without a jump.
    Show(SmallDiagram(true, 0));
    std::vector<std::string> clicks;
    view_.OnNodeClick = [&](TqsTreeDiagramNode& node, TMouseButton button, int, int x, int y) {
        clicks.push_back(node.GetName() + (button == TMouseButton::Right ? " right " : " left ") +
                         std::to_string(x) + "," + std::to_string(y));
    };
    view_.MouseDown(TMouseButton::Left, 0, 20, 20);
    view_.MouseDown(TMouseButton::Left, 0, 60, 20);  // between the boxes

    RecordingWinHelp winHelp;
    // Declared after the recorder it points to, so the target is uninstalled before the recorder
    // goes away.
    ScopedWinHelpTarget target(winHelp);
    ScriptedUserInterfaceHost host;
    ScopedUIHost hostScope(host);
    TL1HelpDisplayer help;
    view_.HelpDisplayer = &help;
    // With a displayer in place a right click is still only reported.
    view_.MouseDown(TMouseButton::Right, 0, 80, 60);
    EXPECT_TRUE(winHelp.calls.empty());
    // Without a table the class is not there: the jump says so.
    host.ExpectMessage(kNoClassHelpText);
    view_.MouseDown(TMouseButton::Left, 0, 80, 60);
    EXPECT_TRUE(host.Problems().empty());
    // The click at 60,20 is missing because it lies between TA's right edge at 50 and TB's left
    // edge at 70.
    EXPECT_EQ(clicks, (std::vector<std::string>{"TA left 20,20", "TC right 80,60", "TC left 80,60"}));
}

TEST_F(PaintedView, AtZoom200OneUnitIsTwoPixelsAndTheRangesDouble) {
    std::vector<std::string> ranges;
    // Set before Show, because the ranges are reported while the diagram is being shown.
    view_.setScrollRanges = [&](int horizontal, int vertical) {
        ranges.push_back(std::to_string(horizontal) + "x" + std::to_string(vertical));
    };
    view_.Zoom = 200;
    Show(SmallDiagram(true, 0));
    // The extent has a margin of 10 to the right and below: 120 by 80.
    EXPECT_EQ(ranges.back(), "240x160");
    const std::vector<std::string> texts = canvas_.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Rectangle 20,20,100,60"), texts.end());
    // Device points are halved before the lookup: 30,30 becomes 15,15 inside TA, while 15,15 falls
    // short of its corner at 10,10.
    EXPECT_EQ(view_.NodeAtDevice(30, 30), diagram_->Root());
    EXPECT_EQ(view_.NodeAtDevice(15, 15), nullptr);
}
