// The diagram data module on a headless box with the recording canvas: the
// inheritance styles, a tree diagram shown as vertices and edges, the
// browse actor's highlight, clicks and right clicks, and the picture menu
// (saving by extension, copies built in memory).

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "browser/diagram_data_module.h"
#include "browser/diagramkit/diagram_box.h"
#include "browser/diagramkit/edge.h"
#include "browser/diagramkit/vertex.h"
#include "browser/inheritance_diagram_style_library.h"
#include "foundation/base/errors.h"
#include "foundation/base/recording_canvas.h"
#include "foundation/host/scripted_host.h"
#include "foundation/metafile/emf_canvas.h"
#include "foundation/metafile/little_endian_bytes.h"
#include "foundation/metafile/wmf_canvas.h"
#include "foundation/tests/scratch_directory.h"
#include "sourceanalysis/diagram/tree_diagram.h"

using namespace vessaro;

namespace {

// Sets the layout rectangle by hand, so the tests work with known numbers instead of those of the
// layout code. Returns the node so that a call can be used in place.
TqsTreeDiagramNode& Place(TqsTreeDiagramNode& node, int left, int top, int right, int bottom) {
    node.Left = left;
    node.Top = top;
    node.Right = right;
    node.Bottom = bottom;
    return node;
}

// A -> B -> C, laid out downwards (or to the right).
std::unique_ptr<TqsTreeDiagram> Chain(bool horizontal) {
    // The nodes are 61 by 25. Each child lies 60 further down or 100 further right than its
    // parent, and the coordinates expected in the tests are derived from these numbers.
    auto diagram = std::make_unique<TqsTreeDiagram>();
    diagram->Horizontal = horizontal;
    TqsTreeDiagramNode& a = Place(*diagram->Root(), 0, 0, 61, 25);
    a.SetName("A");
    // The cast is valid because the child handed over is created as a TqsTreeDiagramNode on the
    // same line.
    auto* b = static_cast<TqsTreeDiagramNode*>(a.AddChild(std::make_unique<TqsTreeDiagramNode>("B")));
    auto* c = static_cast<TqsTreeDiagramNode*>(b->AddChild(std::make_unique<TqsTreeDiagramNode>("C")));
    if (horizontal) {
        Place(*b, 100, 0, 161, 25);
        Place(*c, 200, 0, 261, 25);
    } else {
        Place(*b, 0, 60, 61, 85);
        Place(*c, 0, 120, 61, 145);
    }
    // Called after the last child was added, when the tree is complete.
    diagram->SetNodesDiagram();
    return diagram;
}

// A clipboard that keeps what it was given, the bitmap drawn on a
// recording canvas.
class TRecordingClipboard : public IDCClipboard {
public:
    // Paints the picture right away on a canvas of its size, so a test can check the texts drawn
    // without decoding pixels. The texts are those of the latest bitmap only, while the pictures
    // pile up.
    void PutBitmap(const TDCClipboardPicture& picture) override {
        bitmaps.push_back(picture);
        TRecordingCanvas canvas({0, 0, picture.Width, picture.Height});
        picture.Paint(canvas);
        bitmapTexts = canvas.Texts();
    }
    // Replaces what was there, so formats holds what the latest command put.
    void PutFormats(const std::vector<TDCClipboardFormat>& put) override { formats = put; }
    std::vector<TDCClipboardPicture> bitmaps;
    std::vector<std::string> bitmapTexts;
    std::vector<TDCClipboardFormat> formats;
};

class DiagramDataModule : public ::testing::Test {
protected:
    // Connects the box, the data module, the canvas and the clipboard as the program's main window
    // would, with recorders at the ends. The data class is registered and the library and actor
    // are set before a test shows its first diagram.
    DiagramDataModule() {
        RegisterDiagramBoxClasses(box_);
        box_.DataClasses.RegisterDataClass(VertexDataClass());
        box_.Library = &module_.Q4RB_InheritanceDiagramStyle;
        box_.DataUpdate = duManual;
        box_.SetAutoSize(true);
        // What is painted directly on the control goes to a recording canvas, where the highlight
        // test looks for it.
        box_.ControlCanvas = [this] { return &control_; };
        box_.Clipboard = &clipboard_;
        box_.SetActor(&module_.BrowseActor);
        module_.MainWindowDiagramBox = [this] { return &box_; };
        // Both handlers write to one list, so the order of the jumps can be checked.
        module_.ShowTopicOfDiagramNode = [this](const std::string& name) { jumps_.push_back("topic " + name); };
        module_.ShowDiagramOfNode = [this](const std::string& name) { jumps_.push_back("diagram " + name); };
        // The fake encoders write the kind and size as text, so a test reads the size straight
        // from the saved or copied bytes.
        module_.Pictures.EncodeBitmap = [](const TDCClipboardPicture& p) {
            return "BMP " + std::to_string(p.Width) + "x" + std::to_string(p.Height);
        };
        module_.Pictures.EncodePng = [](const TDCClipboardPicture& p) {
            return "PNG " + std::to_string(p.Width) + "x" + std::to_string(p.Height);
        };
    }

    // The index counts from 0 in the order of showing, while vertex ids count from 1: index 0 has
    // id 1. An index beyond the end throws instead of reading past it.
    TDCVertex& Vertex(int index) { return *static_cast<TDCVertex*>(box_.Vertices().at(index)); }
    // The fill colour of the node's main rectangle, which is what the styles and the highlight
    // change. Colours hold blue in the high byte, so 0xFF0000 is blue.
    std::int32_t MainBrush(int index) { return module_.GetDrawItemOf(Vertex(index))->Brush.Color; }
    std::int32_t TextColour(int index) { return module_.GetTextDataItemOf(Vertex(index))->Font.Color; }
    // The mouse to the centre of a vertex's box, or to empty space.
    void MoveTo(TPoint point) { box_.MouseMove(0, point.X, point.Y); }
    TPoint CentreOf(int index) { return Vertex(index).Centre(); }

    // Declared before the box, which points at its style library and browse actor; the box is
    // therefore destroyed first.
    TdmQ4Diagram module_;
    TDCDiagramBox box_;
    TRecordingCanvas control_;
    TRecordingClipboard clipboard_;
    std::vector<std::string> jumps_;
};

TEST_F(DiagramDataModule, TheStyleLibraryHoldsTheNodeAndEdgeStylesInOrder) {
    const TDCStyleLibrary& library = module_.Q4RB_InheritanceDiagramStyle;
    EXPECT_EQ(library.LibraryName, "<untitled>");
    ASSERT_EQ(library.VertexStyles.size(), 3u);
    struct TNodeCase {
        const char* style;
        const char* main;
        std::int32_t brush;
        const char* text;
        std::int32_t font;
    };
    // The three styles share their geometry and differ in item names and in the colours of the
    // fill and the text.
    const TNodeCase cases[] = {{"NormalNode", "Node_Main", 0xF0CAA6, "NodeName", 0x000000},
                               {"FocusedNode", "FocusedNode_Main", 0x000000, "FocusedNodeName", 0xFFFFFF},
                               {"Copy of FocusedNode", "XFocusedNode_Main", 0xFF0000, "XNodeName", 0xFFFFFF}};
    for (std::size_t i = 0; i < 3; ++i) {
        const TDCVertexStyle& style = *library.VertexStyles[i];
        // Adds the style's name to any failure inside the loop.
        SCOPED_TRACE(cases[i].style);
        EXPECT_EQ(style.Name, cases[i].style);
        EXPECT_EQ(style.Width, 80);
        EXPECT_EQ(style.Height, 50);
        EXPECT_EQ(style.ResizeMode, rmFree);
        EXPECT_EQ(style.SnapMode, smSideMiddle);
        ASSERT_EQ(style.DrawItems.size(), 2u);
        // The shadow is the first item and the main rectangle the second. Its pen draws nothing,
        // so it is a plain grey area without an outline.
        const TDCDrawItem& shadow = *style.DrawItems[0];
        EXPECT_EQ(shadow.Left, (TDCCoordinate{4, anStart, false}));
        EXPECT_EQ(shadow.Right, (TDCCoordinate{4, anEnd, false}));
        EXPECT_EQ(shadow.Pen.Style, 5);  // invisible
        EXPECT_EQ(shadow.Brush.Color, 0x808080);
        EXPECT_EQ(style.DrawItems[1]->Name, cases[i].main);
        EXPECT_EQ(style.DrawItems[1]->Brush.Color, cases[i].brush);
        ASSERT_EQ(style.DataItems.size(), 1u);
        const TDCDataItem& text = *style.DataItems[0];
        EXPECT_EQ(text.Name, cases[i].text);
        EXPECT_EQ(text.Font, (TDCFont{"Arial", 8, cases[i].font}));
        EXPECT_EQ(text.Brush.Style, 1);  // hollow
        EXPECT_EQ(text.HAlign, haCenter);
        EXPECT_EQ(text.VAlign, vaCenter);
    }
    ASSERT_EQ(library.EdgeStyles.size(), 2u);
    // The edge style at index 0 has an arrow and two text boxes; the one at index 1 is the style
    // that shown trees use.
    const TDCEdgeStyle& test = *library.EdgeStyles[0];
    EXPECT_EQ(test.Name, "testEdge");
    EXPECT_EQ(test.EndKind, ekArrow);
    ASSERT_EQ(test.TextBoxStyles.size(), 2u);
    EXPECT_EQ(test.TextBoxStyles[0]->Text, "0..*");
    EXPECT_EQ(test.TextBoxStyles[0]->Distance, 7);
    EXPECT_EQ(test.TextBoxStyles[1]->Position, 2);
    EXPECT_EQ(test.TextBoxStyles[1]->Distance, 11);
    EXPECT_EQ(test.TextBoxStyles[1]->Angle, 90);
    const TDCEdgeStyle& edge = *library.EdgeStyles[1];
    EXPECT_EQ(edge.Name, "Edge");
    // No bends, end marks or texts: the joins of a tree are plain lines.
    EXPECT_FALSE(edge.AllowBends);
    EXPECT_EQ(edge.StartKind, ekNone);
    EXPECT_EQ(edge.EndKind, ekNone);
    EXPECT_TRUE(edge.TextBoxStyles.empty());
}

TEST_F(DiagramDataModule, AChainOfThreeGivesIdsOneToThreeAndTwoEdges) {
    auto diagram = Chain(false);
    // B is the chosen node. It gets the focused style, and FocusedId keeps its id, 2.
    module_.ShowTreeDiagram(&box_, diagram.get(), "B", false);
    ASSERT_EQ(box_.Vertices().size(), 3u);
    ASSERT_EQ(box_.Edges().size(), 2u);
    const char* names[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Vertex(i).Id, i + 1);
        EXPECT_EQ(Vertex(i).Hint, names[i]);
        EXPECT_EQ(module_.GetTextDataItemOf(Vertex(i))->Text, names[i]);
        // The class name is kept in the vertex's data object as well as in the text it shows.
        EXPECT_EQ(static_cast<TVertexData*>(Vertex(i).DataObject.get())->VertexClassName, names[i]);
    }
    // The module numbers the vertices itself, starting at 1, so after three of them the next id is
    // 4.
    EXPECT_EQ(module_.NextVertexId, 4);
    EXPECT_EQ(box_.NextId(), 0);  // added as when loading
    EXPECT_TRUE(box_.Selection().empty());
    // A at its layout rectangle moved by (40, 40).
    EXPECT_EQ(Vertex(0).Left, 40);
    EXPECT_EQ(Vertex(0).Top, 40);
    // The layout's right edge 61 plus 40; the bottom edge below is 25 plus 40.
    EXPECT_EQ(Vertex(0).Right, 101);
    EXPECT_EQ(Vertex(0).Bottom, 65);
    EXPECT_EQ(Vertex(0).Style.Name, "NormalNode");
    EXPECT_EQ(Vertex(1).Style.Name, "FocusedNode");
    EXPECT_EQ(module_.FocusedId, 2);
    const auto& first = static_cast<TDCEdge&>(*box_.Edges()[0]);
    EXPECT_EQ(first.Style.Name, "Edge");
    // End 1 of an edge is the parent and end 2 the child.
    EXPECT_EQ(first.RouteEnd(1), &Vertex(0));
    EXPECT_EQ(first.RouteEnd(2), &Vertex(1));
}

TEST_F(DiagramDataModule, EdgesJoinTheMiddlesOfTheFacingSides) {
    struct TCase {
        bool horizontal;
        TPoint from;
        TPoint to;
    };
    // Vertical: bottom middle of A to top middle of B; horizontal: right
    // middle to left middle; halves truncated.
    for (const TCase c : {TCase{false, {70, 65}, {70, 100}}, TCase{true, {101, 52}, {140, 52}}}) {
        // Downwards, A covers (40, 40) to (101, 65). Half of its width 61 is 30, so the edge
        // leaves at x 70 and y 65, and B's top lies at 60 + 40 = 100. Sideways, half of the height
        // 25 is 12, which gives y 52, from A's right edge 101 to B's left edge 140.
        auto diagram = Chain(c.horizontal);
        module_.ShowTreeDiagram(&box_, diagram.get(), "A", c.horizontal);
        const std::vector<TPoint> route = box_.Edges()[0]->RoutePoints();
        // The checks below read the first and the last point, so the route must have both.
        ASSERT_GE(route.size(), 2u);
        EXPECT_EQ(route.front().X, c.from.X) << c.horizontal;
        EXPECT_EQ(route.front().Y, c.from.Y) << c.horizontal;
        EXPECT_EQ(route.back().X, c.to.X) << c.horizontal;
        EXPECT_EQ(route.back().Y, c.to.Y) << c.horizontal;
    }
}

TEST_F(DiagramDataModule, ShowingAgainReplacesTheObjectsAndRestartsTheIds) {
    auto diagram = Chain(false);
    module_.ShowTreeDiagram(&box_, diagram.get(), "A", false);
    // Showing again clears the box first: still three vertices, numbered from 1, with the focus
    // now on C, id 3.
    module_.ShowTreeDiagram(&box_, diagram.get(), "C", false);
    EXPECT_EQ(box_.Vertices().size(), 3u);
    EXPECT_EQ(Vertex(0).Id, 1);
    EXPECT_EQ(module_.FocusedId, 3);
    EXPECT_EQ(Vertex(0).Style.Name, "NormalNode");
}

TEST_F(DiagramDataModule, TheBoxUnderTheMouseTurnsBlueAndBackWhenItLeaves) {
    auto diagram = Chain(false);
    module_.ShowTreeDiagram(&box_, diagram.get(), "B", false);
    // Normal A: blue with white text.
    MoveTo(CentreOf(0));
    // HighlightedId holds a vertex id, not an index, and -1 when nothing is highlighted.
    EXPECT_EQ(module_.HighlightedId, 1);
    EXPECT_EQ(MainBrush(0), 0xFF0000);
    EXPECT_EQ(TextColour(0), 0xFFFFFF);
    // To the focused B: A back to sky blue and black, B blue with its text white.
    MoveTo(CentreOf(1));
    // Moving straight from one box to the next has to restore the first as well as colour the
    // second.
    EXPECT_EQ(MainBrush(0), 0xF0CAA6);
    EXPECT_EQ(TextColour(0), 0x000000);
    EXPECT_EQ(MainBrush(1), 0xFF0000);
    EXPECT_EQ(TextColour(1), 0xFFFFFF);
    // Empty space: B black again.
    MoveTo({500, 500});
    EXPECT_EQ(module_.HighlightedId, -1);
    // B returns to the black of the focused style, not to the normal sky blue. Its text is white
    // in both states.
    EXPECT_EQ(MainBrush(1), 0x000000);
    EXPECT_EQ(TextColour(1), 0xFFFFFF);
    // The highlight was painted at once on the control's canvas.
    bool paintedBlue = false;
    // No repaint was asked for in this test, so a blue rectangle on the control's canvas can only
    // come from the mouse handling itself.
    for (const TCanvasCall& call : control_.Calls())
        paintedBlue |= call.Text.rfind("Rectangle", 0) == 0 && call.Brush.Color == 0xFF0000;
    EXPECT_TRUE(paintedBlue);
}

TEST_F(DiagramDataModule, ANewDiagramForgetsTheHighlightOfTheOldOne) {
    auto diagram = Chain(false);
    module_.ShowTreeDiagram(&box_, diagram.get(), "B", false);
    MoveTo(CentreOf(0));
    ASSERT_EQ(module_.HighlightedId, 1);
    // The new diagram's vertex 1 is another box: the mouse on it turns it blue.
    module_.ShowTreeDiagram(&box_, diagram.get(), "C", false);
    // Ids start at 1 again in the new diagram. If the old id 1 were kept, moving onto the new
    // vertex 1 would look like no change and the box would stay sky blue.
    EXPECT_EQ(module_.HighlightedId, -1);
    MoveTo(CentreOf(0));
    EXPECT_EQ(MainBrush(0), 0xFF0000);
}

TEST_F(DiagramDataModule, AClickOpensTheTopicAndARightClickTheDiagram) {
    auto diagram = Chain(false);
    module_.ShowTreeDiagram(&box_, diagram.get(), "A", false);
    // Click() carries no position, so the target has to be known from the mouse events before it.
    MoveTo(CentreOf(2));
    box_.MouseDown(TDCMouseButton::Left, ssLeft, CentreOf(2).X, CentreOf(2).Y);
    box_.Click();
    box_.MouseUp(TDCMouseButton::Left, 0, CentreOf(2).X, CentreOf(2).Y);
    EXPECT_EQ(module_.HighlightedId, -1);  // unhighlighted before the jump
    MoveTo(CentreOf(1));
    // The right button acts when it is released; no press is sent here.
    box_.MouseUp(TDCMouseButton::Right, 0, CentreOf(1).X, CentreOf(1).Y);
    // Empty space: neither does anything.
    MoveTo({500, 500});
    // The mouse has left the boxes, so neither click may add a jump for the box it was on last.
    box_.Click();
    box_.MouseUp(TDCMouseButton::Right, 0, 500, 500);
    EXPECT_EQ(jumps_, (std::vector<std::string>{"topic C", "diagram B"}));
}

TEST_F(DiagramDataModule, DataTextsComeFromTheVertexData) {
    TVertexData data;
    data.VertexClassName = "TSmplShape";
    EXPECT_EQ(module_.Q4RB_InheritanceDiagramStyleGetData(1, "NodeName", &data), "TSmplShape");
    // A vertex without a data object shows a question mark instead of failing.
    EXPECT_EQ(module_.Q4RB_InheritanceDiagramStyleGetData(1, "NodeName", nullptr), "?");
}

TEST_F(DiagramDataModule, WithoutABoxTheCommandsRaise) {
    // Replaces the fixture's handler with one that finds no box.
    module_.MainWindowDiagramBox = [] { return nullptr; };
    // The inner catch checks the text and throws again, so that the outer check also fails when
    // nothing is thrown at all.
    EXPECT_THROW(
        {
            try {
                module_.L0DiagramBox();
            } catch (const Exception& e) {
                EXPECT_STREQ(e.what(), "L0DiagramBox returned nil.");
                throw;
            }
        },
        Exception);
    try {
        module_.DataModuleFormmniSaveAsClick();
        // Reached only if the command did not raise; it ends the test as failed.
        FAIL() << "no error";
    } catch (const Exception& e) {
        // Only a part of the message is compared, so its surroundings may change.
        EXPECT_NE(std::string(e.what()).find("DiagramBox argument is not set"), std::string::npos) << e.what();
    }
}

TEST_F(DiagramDataModule, ShowingADiagramScrollsToTheChosenNodeAtTheZoom) {
    std::vector<TRect> scrolls;
    module_.ScrollToFocusedNode = [&scrolls](const TRect& rect) { scrolls.push_back(rect); };
    // The scale is a percentage, so 200 doubles sizes. It is set before the diagram is shown,
    // because the rectangle to scroll to is worked out then.
    box_.SetScale(200);
    auto diagram = Chain(false);
    module_.ShowTreeDiagram(&box_, diagram.get(), "C", false);
    // C's layout box (0, 120, 61, 145) moved by (40, 40), doubled.
    ASSERT_EQ(scrolls.size(), 1u);
    // Moved by 40, C's box is (40, 160, 101, 185), and doubled it is (80, 320, 202, 370).
    EXPECT_EQ(std::vector<int>({scrolls[0].Left, scrolls[0].Top, scrolls[0].Right, scrolls[0].Bottom}),
              std::vector<int>({80, 320, 202, 370}));
    // No node of the name: nothing to scroll to.
    module_.ShowTreeDiagram(&box_, diagram.get(), "D", false);
    // Still the one call from before.
    EXPECT_EQ(scrolls.size(), 1u);
}

TEST_F(DiagramDataModule, TheVertexDataRoundTripsThroughADiagramFile) {
    auto diagram = Chain(false);
    module_.ShowTreeDiagram(&box_, diagram.get(), "B", false);
    const std::string bytes = box_.SaveToBytes(module_.Q4RB_InheritanceDiagramStyle);
    TDCDiagramBox copy;
    // The second box needs the same registrations before it loads, since the bytes name classes
    // that it must be able to create, the vertex data among them.
    RegisterDiagramBoxClasses(copy);
    copy.DataClasses.RegisterDataClass(VertexDataClass());
    TdmQ4Diagram other;
    // The styles are loaded into the library of a second module, so the copy does not lean on the
    // first one's.
    copy.LoadFromBytes(bytes, other.Q4RB_InheritanceDiagramStyle);
    ASSERT_EQ(copy.Vertices().size(), 3u);
    EXPECT_EQ(copy.Edges().size(), 2u);
    // The vertices come back in their old order, so index 2 is C again.
    auto* vertex = static_cast<TDCVertex*>(copy.Vertices()[2]);
    EXPECT_EQ(static_cast<TVertexData*>(vertex->DataObject.get())->VertexClassName, "C");
    EXPECT_EQ(vertex->Rect().Top, Vertex(2).Rect().Top);
}

// ---- The picture menu ----

class DiagramPictureMenu : public DiagramDataModule {
protected:
    // The base constructor has already wired the box, so a menu test starts with the chain shown
    // and A in focus.
    DiagramPictureMenu() {
        diagram_ = Chain(false);
        module_.ShowTreeDiagram(&box_, diagram_.get(), "A", false);
    }
    // The dialog answers with the name and filter.
    void Choose(const std::string& name, int filter) {
        // Stands in for the user at the save dialog. The name and filter are captured by value
        // because the handler runs later, when this call has returned. Filters count from 1: BMP,
        // EMF, WMF.
        module_.SaveDialog.Execute = [name, filter](TPictureSaveDialog& dialog) {
            dialog.FileName = name;
            dialog.FilterIndex = filter;
            return true;
        };
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(scratch_.Path()))
            names.push_back(entry.path().filename().string());
        // Directories are listed in no fixed order, so the names are sorted before they are
        // returned.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::unique_ptr<TqsTreeDiagram> diagram_;
    testing_support::ScratchDirectory scratch_;
};

TEST_F(DiagramPictureMenu, SavingWritesByTheExtensionOrTheChosenFilter) {
    struct TCase {
        const char* chosen;
        int filter;
        const char* written;
        const char* starts;  // the first bytes: the fake BMP, EMF's record type 1, WMF's key
    };
    // The filter counts only when the name has no extension. "Picture.Wmf" with the EMF filter is
    // written as a WMF and keeps its name, while "picture" with filter 1 gets ".BMP" added.
    const TCase cases[] = {
        {"picture", 2, "picture.emf", "\x01\x00\x00\x00"},        // no extension: the second filter's
        {"picture.", 3, "picture.wmf", "\xD7\xCD\xC6\x9A"},       // a lone dot is replaced
        {"picture", 1, "picture.BMP", "BMP "},                    // the first filter's
        {"Picture.Wmf", 2, "Picture.Wmf", "\xD7\xCD\xC6\x9A"},    // an extension in any case decides
        {"picture.bmp", 3, "picture.bmp", "BMP "},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.chosen);
        Choose(scratch_.File(c.chosen), c.filter);
        module_.DataModuleFormmniSaveAsClick();
        // The dialog keeps the completed name, extension included.
        EXPECT_EQ(module_.SaveDialog.FileName, scratch_.File(c.written));
        const std::string bytes = scratch_.Read(c.written);
        // The length is given because the EMF bytes hold zeros, which would otherwise end the
        // string early.
        EXPECT_EQ(bytes.substr(0, 4), std::string(c.starts, 4));
        // Removing the expected file lets the check after the loop find any other file that was
        // left behind.
        std::filesystem::remove(scratch_.File(c.written));
    }
    EXPECT_TRUE(Files().empty());
}

TEST_F(DiagramPictureMenu, ASavedBitmapHoldsTheDiagramsBoundsAtAnyZoomAndWindow) {
    // Zoomed in, in a window larger than the diagram.
    box_.SetParentSize(900, 700);
    box_.SetScale(200);
    box_.Resize();
    // Makes sure the box is much wider than the diagram; otherwise a picture of the whole box
    // could pass unnoticed.
    ASSERT_GT(box_.Width(), 300);
    // The extent does not grow with the zoom: 40 - 10 = 30 on the left and top, 101 + 10 = 111 on
    // the right and 185 + 10 = 195 at the bottom.
    const TRect extent = box_.CalcExtent();
    // The chain's boxes from (40, 40) to (101, 185), grown by 10.
    EXPECT_EQ(std::vector<int>({extent.Left, extent.Top, extent.Right, extent.Bottom}),
              std::vector<int>({30, 30, 111, 195}));
    Choose(scratch_.File("picture.bmp"), 1);
    module_.DataModuleFormmniSaveAsClick();
    // The picture reaches from the origin to the extent's right and bottom edges, so it is 111
    // wide, not 111 - 30 = 81, and it ignores the zoom of 200.
    EXPECT_EQ(scratch_.Read("picture.bmp"), "BMP 111x195");
}

TEST_F(DiagramPictureMenu, AnotherExtensionShowsTheMessageAndWritesNothing) {
    ScriptedUserInterfaceHost host;
    // Puts the scripted host in place for this test only.
    ScopedUIHost scoped(host);
    host.ExpectMessage(kDiagramExtensionMessage);
    // The filter says EMF, but a typed extension is not overruled by it, so an unknown one is
    // refused.
    Choose(scratch_.File("picture.gif"), 2);
    module_.DataModuleFormmniSaveAsClick();
    // An empty list of problems means that the expected message was shown.
    EXPECT_TRUE(host.Problems().empty()) << ::testing::PrintToString(host.Problems());
    EXPECT_TRUE(Files().empty());
}

TEST_F(DiagramPictureMenu, ACancelledDialogWritesNothing) {
    // False from the dialog means that the user cancelled.
    module_.SaveDialog.Execute = [](TPictureSaveDialog&) { return false; };
    module_.DataModuleFormmniSaveAsClick();
    EXPECT_TRUE(Files().empty());
}

TEST_F(DiagramPictureMenu, TheSavedMetafilesHoldEveryClassName) {
    Choose(scratch_.File("picture.emf"), 2);
    module_.DataModuleFormmniSaveAsClick();
    const std::string emf = scratch_.Read("picture.emf");
    // In an EMF header the signature stands at offset 40, after the record's type and size and the
    // two rectangles for bounds and frame.
    EXPECT_EQ(ReadU32(emf, 40), kEmfSignature);
    // The names in UTF-16.
    for (const char* name : {"A", "B", "C"})
        EXPECT_NE(emf.find(std::string(name) + std::string(1, '\0') + std::string(1, '\0')), std::string::npos);
    // Offset 16 holds the right edge of the bounds. It is inclusive, so a picture as wide as the
    // box ends at the width minus 1.
    EXPECT_EQ(static_cast<int>(ReadU32(emf, 16)), box_.Width() - 1);
}

TEST_F(DiagramPictureMenu, AMetafileCopyIsBuiltInMemoryWithAPngBesideIt) {
    struct TCase {
        // A pointer to the menu command lets both commands go through the same checks.
        void (TdmQ4Diagram::*command)();
        const char* type;
        const char* alias;
        std::uint32_t first;
    };
    const TCase cases[] = {
        {&TdmQ4Diagram::DataModuleFormmniCopyAsEnhMetafileClick, "image/emf", "image/x-emf", 1},
        {&TdmQ4Diagram::DataModuleFormmniCopyAsMetafileClick, "image/wmf", "image/x-wmf", kPlaceableMetafileKey},
    };
    // On Linux this link leads to the running program, and so to the directory where a temporary
    // file might turn up.
    const std::filesystem::path programDirectory = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.type);
        (module_.*c.command)();
        // The metafile is offered under two type names with the same bytes, for programs that know
        // only one of them, and a PNG comes third.
        ASSERT_EQ(clipboard_.formats.size(), 3u);
        EXPECT_EQ(clipboard_.formats[0].Name, c.type);
        EXPECT_EQ(clipboard_.formats[1].Name, c.alias);
        EXPECT_EQ(clipboard_.formats[0].Bytes, clipboard_.formats[1].Bytes);
        // The first four bytes show the real kind of the data: record type 1 begins an EMF, the
        // placeable key a WMF.
        EXPECT_EQ(ReadU32(clipboard_.formats[0].Bytes, 0), c.first);
        EXPECT_EQ(clipboard_.formats[2].Name, "image/png");
        EXPECT_EQ(clipboard_.formats[2].Bytes,
                  "PNG " + std::to_string(box_.Width()) + "x" + std::to_string(box_.Height()));
        // No file of the copy, neither beside the program nor in the working directory.
        for (const char* extension : {"emf", "wmf"}) {
            EXPECT_FALSE(std::filesystem::exists(programDirectory / (std::string("_zzTemp_diagramfile.") + extension)));
            EXPECT_FALSE(std::filesystem::exists(std::string("_zzTemp_diagramfile.") + extension));
        }
    }
}

TEST_F(DiagramPictureMenu, ABitmapCopyTakesEveryObjectAndLeavesNothingSelected) {
    // Measures what a selection of all objects covers, then clears it, so that the command starts
    // with nothing selected and has to gather the objects itself.
    box_.SelectAll();
    const TRect all = box_.SelectionBounds();
    box_.ClearSelection();
    module_.DataModuleFormmniCopyAsBitmapClick();
    ASSERT_EQ(clipboard_.bitmaps.size(), 1u);
    // What all objects cover, their texts drawn.
    EXPECT_EQ(clipboard_.bitmaps[0].Width, all.Right - all.Left);
    EXPECT_EQ(clipboard_.bitmaps[0].Height, all.Bottom - all.Top);
    // The chain alone is 145 high, from 0 to 145 in its layout. The copy must be higher, so it
    // covers more than the bare layout rectangles.
    EXPECT_GT(all.Bottom - all.Top, 145);
    int texts = 0;
    // Adds one for each recorded text that holds one of the names. The quotes are part of the
    // recorded text and keep a letter inside another word from counting.
    for (const std::string& text : clipboard_.bitmapTexts) texts += text.find("\"A\"") != std::string::npos ||
                                                                     text.find("\"B\"") != std::string::npos ||
                                                                     text.find("\"C\"") != std::string::npos;
    EXPECT_EQ(texts, 3);
    // The command must not leave its own selection behind in the box.
    EXPECT_TRUE(box_.Selection().empty());
}

TEST_F(DiagramPictureMenu, CopyingABitmapPictureTakesTheWholeBox) {
    module_.CopyPictureToClipboard("Bmp");
    ASSERT_EQ(clipboard_.bitmaps.size(), 1u);
    // This copy has the size of the whole box, not that of the objects in it as the menu's bitmap
    // copy has.
    EXPECT_EQ(clipboard_.bitmaps[0].Width, box_.Width());
    EXPECT_EQ(clipboard_.bitmaps[0].Height, box_.Height());
}

}  // namespace
