// The inheritance diagram's style library, item by item.

#include "browser/inheritance_diagram_style_library.h"

#include "browser/diagramkit/values/colors.h"

namespace vessaro {

namespace {

// Pens and brushes number their styles separately: clear is 5 for a pen but 1 for a brush, so the
// constants must not be swapped.
constexpr std::int32_t kPenSolid = 0;
constexpr std::int32_t kPenClear = 5;
constexpr std::int32_t kBrushSolid = 0;
constexpr std::int32_t kBrushClear = 1;
// Colours carry blue in the high byte, as the highlight colour 0xFF0000 shows. These three read
// the same in either byte order, but a new colour must be written blue, green, red.
constexpr std::int32_t kBlack = 0x000000;
constexpr std::int32_t kWhite = 0xFFFFFF;
constexpr std::int32_t kShadowGrey = 0x808080;

// The whole box: (0, start), (0, start), (0, end), (0, end).
void SetBox(TDCStyleItem& item) {
    item.Left = {0, anStart, false};
    item.Top = {0, anStart, false};
    item.Right = {0, anEnd, false};
    item.Bottom = {0, anEnd, false};
}

// The same offset on all four sides moves the rectangle without changing its size. Under the 80 by
// 50 box of NodeStyle, a strip 4 wide stays visible along the right and bottom edges.
std::unique_ptr<TDCDrawItem> Shadow(const char* name) {
    auto item = std::make_unique<TDCDrawItem>();
    item->Name = name;
    item->Shape = dsRectangle;
    item->Left = {4, anStart, false};
    item->Top = {4, anStart, false};
    item->Right = {4, anEnd, false};
    item->Bottom = {4, anEnd, false};
    // The clear pen leaves the shadow without an outline; its colour and width have no visible
    // effect.
    item->Pen = {kBlack, 1, kPenClear};
    item->Brush = {kShadowGrey, kBrushSolid};
    return item;
}

// The solid brush is what hides the shadow behind the box, so the two must stay in the order
// NodeStyle gives them.
std::unique_ptr<TDCDrawItem> MainRectangle(const char* name, std::int32_t brushColor) {
    auto item = std::make_unique<TDCDrawItem>();
    item->Name = name;
    item->Shape = dsRectangle;
    SetBox(*item);
    item->Pen = {kBlack, 1, kPenSolid};
    item->Brush = {brushColor, kBrushSolid};
    return item;
}

std::unique_ptr<TDCDataItem> NameText(const char* name, std::int32_t fontColor) {
    auto item = std::make_unique<TDCDataItem>();
    item->Name = name;
    SetBox(*item);
    item->Font = TDCFont{"Arial", 8, fontColor};
    // With a clear brush the rectangle behind the text shows through, so the white here is not
    // seen. The font colour must therefore contrast with the rectangle's brush: black on sky blue,
    // white on black or blue.
    item->Brush = {kWhite, kBrushClear};
    item->HAlign = haCenter;
    item->VAlign = vaCenter;
    item->LineMode = 0;
    item->AutoWidth = false;
    item->AutoHeight = false;
    return item;
}

// Takes over the three items; the callers' pointers are empty afterwards.
std::unique_ptr<TDCVertexStyle> NodeStyle(const char* name, std::unique_ptr<TDCDrawItem> shadow,
                                          std::unique_ptr<TDCDrawItem> main, std::unique_ptr<TDCDataItem> text) {
    auto style = std::make_unique<TDCVertexStyle>();
    style->Name = name;
    style->Width = 80;
    style->Height = 50;
    style->ResizeMode = rmFree;
    style->SnapMode = smSideMiddle;
    style->ConnectKind = ckArea;
    // Edges may connect over the whole box: the same spans as SetBox sets, written out because
    // these are fields of the vertex style itself.
    style->AreaLeft = {0, anStart, false};
    style->AreaTop = {0, anStart, false};
    style->AreaRight = {0, anEnd, false};
    style->AreaBottom = {0, anEnd, false};
    // The shadow goes in ahead of the main rectangle, so that drawing in list order leaves the
    // rectangle on top.
    style->DrawItems.push_back(std::move(shadow));
    style->DrawItems.push_back(std::move(main));
    style->DataItems.push_back(std::move(text));
    return style;
}

// Only the end of an edge varies, its start being always plain. With ekNone the end's size, pen
// and brush are still filled in but have nothing to draw.
std::unique_ptr<TDCEdgeStyle> EdgeStyle(const char* name, std::uint8_t endKind) {
    auto style = std::make_unique<TDCEdgeStyle>();
    style->Name = name;
    style->Pen = {kBlack, 1, kPenSolid};
    style->AllowBends = false;
    style->SpareFlag = false;
    style->EndSize = 5;
    style->StartKind = ekNone;
    style->EndKind = endKind;
    style->EndPen = {kBlack, 1, kPenSolid};
    style->EndBrush = {kWhite, kBrushSolid};
    return style;
}

std::unique_ptr<TDCTextboxStyle> TextBox(const char* name, const char* text, std::int32_t penStyle,
                                         std::uint8_t position, std::int32_t distance) {
    auto box = std::make_unique<TDCTextboxStyle>();
    box->Name = name;
    box->Text = text;
    box->Pen = {kBlack, 1, penStyle};
    box->Brush = {kWhite, kBrushSolid};
    // The text colour comes from the system's window text, unlike the fixed colours used elsewhere
    // in this library.
    box->Font = TDCFont{"MS Sans Serif", 8, DCSystemColor(kDCWindowText)};
    box->Alignment = 0;  // left
    box->Position = position;
    box->Distance = distance;
    box->Angle = 90;
    return box;
}

}  // namespace

// Nothing is cleared first, so a second call on the same library would append the styles again.
void BuildInheritanceDiagramStyleLibrary(TDCStyleLibrary& library) {
    library.LibraryName = "<untitled>";
    library.AddVertexStyle(NodeStyle(kNormalNodeStyle, Shadow("NodeShadow"),
                                     MainRectangle("Node_Main", kNormalNodeColor), NameText("NodeName", kBlack)));
    library.AddVertexStyle(NodeStyle(kFocusedNodeStyle, Shadow("NodeShadow"),
                                     MainRectangle("FocusedNode_Main", kBlack), NameText("FocusedNodeName", kWhite)));
    // Differs from the focused style in the brush colour and the names; the white text is the
    // same.
    library.AddVertexStyle(NodeStyle(kHighlightNodeStyle, Shadow("XNodeShadow"),
                                     MainRectangle("XFocusedNode_Main", kHighlightNodeColor),
                                     NameText("XNodeName", kWhite)));

    // Kept in a local until its text boxes are in, because adding it moves the pointer into the
    // library and leaves test empty.
    auto test = EdgeStyle(kTestEdgeStyle, ekArrow);
    // The clear pen leaves "0..*" without a frame, while the second box has a frame but no text.
    test->TextBoxStyles.push_back(TextBox("untitled0", "0..*", kPenClear, 0, 7));
    test->TextBoxStyles.push_back(TextBox("untitled1", "", kPenSolid, 2, 11));
    library.AddEdgeStyle(std::move(test));
    library.AddEdgeStyle(EdgeStyle(kInheritanceEdgeStyle, ekNone));
}

}  // namespace vessaro
