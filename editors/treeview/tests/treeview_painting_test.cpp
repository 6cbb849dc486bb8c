// Row-by-row painting of the virtual tree view through the standard painter.

#include <gtest/gtest.h>

#include "foundation/base/recording_canvas.h"
#include "editors/treeview/tests/treeview_fixture.h"

namespace vessaro::treeview_test {
namespace {

// Writes "img<index>" where the picture goes.
class TTextImages : public TInterfacedObject, public IqsTreeImages {
public:
    int GetCount() override { return 3; }
    void Draw(ICanvas& canvas, int x, int y, int index) override {
        canvas.TextOut({x, y}, "img" + std::to_string(index));
    }
};

TEST(TreeviewPainting, RowsWithButtonsImagesAndTheFocusedText) {
    TTreeFixture f({2, 2});
    f.tree.SetImages(MakeInterface<TTextImages>());
    f.At({0})->Expand(false);
    f.tree.SetFocusedNode(f.At({0, 1}));
    TRecordingCanvas canvas({0, 0, 200, 100});
    f.tree.Paint(canvas);
    const std::vector<std::string> expected = {
        // "0": expanded, so the button shows the minus only.
        "FillRect 0,0,200,16", "Rectangle 2,4,11,13", "FillRect 4,8,9,9", "TextOut 16,0 \"img0\"",
        "TextOut 38,1 \"0\"",
        // "0.0": one level in, no children, no button.
        "FillRect 0,16,200,32", "TextOut 35,16 \"img1\"", "TextOut 57,17 \"0.0\"",
        // "0.1": focused, its text on the highlight.
        "FillRect 0,32,200,48", "TextOut 35,32 \"img1\"", "FillRect 55,32,80,48", "TextOut 57,33 \"0.1\"",
        // "1": collapsed, a plus.
        "FillRect 0,48,200,64", "Rectangle 2,52,11,61", "FillRect 4,56,9,57", "FillRect 6,54,7,59",
        "TextOut 16,48 \"img0\"", "TextOut 38,49 \"1\"",
        // The empty area below.
        "FillRect 0,64,200,100"};
    EXPECT_EQ(expected, canvas.Texts());
    const std::vector<TCanvasCall>& calls = canvas.Calls();
    EXPECT_EQ(kTreeHighlightColor, calls[10].Brush.Color);
    EXPECT_EQ(kTreeHighlightTextColor, calls[11].Font.Color);
    EXPECT_EQ(kTreeWindowTextColor, calls[4].Font.Color);
    // Each row is drawn inside its own rectangle; the tree's font is kept.
    EXPECT_EQ(32, calls[11].Clip->Top);
    EXPECT_EQ(48, calls[11].Clip->Bottom);
    EXPECT_EQ(f.tree.Font.Name, calls[11].Font.Name);
}

TEST(TreeviewPainting, OnlyTheRowsInTheWindowAreDrawnFromTheTopNode) {
    TTreeFixture f({100});
    f.tree.ScrollVertically(kScrollPageDown);
    f.window.Height = 40;  // two and a half rows
    f.window.Width = 60;
    f.tree.ScrollHorizontally(kScrollLineDown);  // the tree is 100 wide
    TRecordingCanvas canvas({0, 0, 60, 40});
    f.tree.Paint(canvas);
    EXPECT_EQ(std::vector<std::string>({"FillRect 0,0,60,16", "TextOut 11,1 \"7\"", "FillRect 0,16,60,32",
                                        "TextOut 11,17 \"8\"", "FillRect 0,32,60,48", "TextOut 11,33 \"9\""}),
              canvas.Texts());
}

TEST(TreeviewPainting, DefaultsPaintPlaceholderRows) {
    THeadlessWindow window;
    TqsVirtualTreeview tree(&window);
    TRecordingCanvas empty({0, 0, 200, 100});
    tree.Paint(empty);
    EXPECT_EQ(std::vector<std::string>({"FillRect 0,0,200,100"}), empty.Texts());
    auto child = std::make_unique<TqsVirtualTreeNode>();
    tree.GetRoot()->Expand(false);
    tree.GetRoot()->AddChild(std::move(child));
    tree.SetTopNode(tree.GetRoot()->GetFirstChild());
    TRecordingCanvas canvas({0, 0, 200, 100});
    tree.Paint(canvas);
    EXPECT_EQ(std::vector<std::string>({"FillRect 0,0,200,16", "FillRect 0,0,200,16",
                                        "TextOut 0,0 \"Dummy NodePainter\"", "FillRect 0,16,200,100"}),
              canvas.Texts());
}

}  // namespace
}  // namespace vessaro::treeview_test
