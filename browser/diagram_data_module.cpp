// The diagram data module: styles, actors, the tree diagram shown as
// vertices and edges, highlighting, and the picture menu.

#include "browser/diagram_data_module.h"

#include <utility>
#include <vector>

#include "browser/diagramkit/diagram_box.h"
#include "browser/diagramkit/edge.h"
#include "browser/diagramkit/values/scaling.h"
#include "browser/diagramkit/vertex.h"
#include "browser/inheritance_diagram_style_library.h"
#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "foundation/files/file_names.h"
#include "foundation/host/dialogs.h"
#include "foundation/host/wait_cursor.h"
#include "foundation/logging/trace.h"
#include "sourceanalysis/diagram/tree_diagram.h"

namespace vessaro {

namespace {

// Turns a laid-out tree diagram into vertices and edges in a diagram box and answers the mouse and
// the picture menu on it. ShowTreeDiagram numbers the vertices from 1 and notes the focused one;
// the highlighting code later finds vertices again by these ids, not by pointers. A moving mouse
// highlights one vertex at a time, and a click passes the class name stored in the vertex to a
// callback. The box comes from the MainWindowDiagramBox hook, which has to be set before the mouse
// and menu handlers run.
constexpr const char* kUnit = "diagram_data_module";
constexpr int kLayoutMargin = 40;

// Shifts a node by the margin without changing its size. Vertices and edge ends both go through
// here, so the edges still meet the boxes when the margin changes.
TRect MovedRect(const TqsTreeDiagramNode& node) {
    return {node.Left + kLayoutMargin, node.Top + kLayoutMargin, node.Right + kLayoutMargin,
            node.Bottom + kLayoutMargin};
}

// Where the edge from a parent to a child starts and ends: the middles of
// the facing sides.
std::pair<TPoint, TPoint> EdgeEnds(const TqsTreeDiagramNode& parent, const TqsTreeDiagramNode& child,
                                   bool horizontal) {
    // For a parent of (0, 0, 100, 20) and a child of (0, 50, 60, 70), given as left, top, right,
    // bottom, the margin gives (40, 40, 140, 60) and (40, 90, 100, 110); the vertical edge then
    // runs from (90, 60) to (70, 90).
    const TRect p = MovedRect(parent);
    const TRect c = MovedRect(child);
    if (horizontal) return {{p.Right, (p.Top + p.Bottom) / 2}, {c.Left, (c.Top + c.Bottom) / 2}};
    return {{(p.Left + p.Right) / 2, p.Bottom}, {(c.Left + c.Right) / 2, c.Top}};
}

}  // namespace

// VertexDataClass reads back exactly this one string; a field added here needs its read there, in
// the same order, and likewise for the text form.
void TVertexData::WriteData(TDCValueWriter& writer) const { writer.WriteString(VertexClassName); }

void TVertexData::WriteText(TDCTextWriter& writer) const { writer.WriteLine(VertexClassName); }

const TDCDataClass& VertexDataClass() {
    // Built on the first call, so it does not depend on the order in which static objects of
    // different files are initialised; later calls give the same object.
    static const TDCDataClass dataClass{
        TVertexData::kClassName, &DataObjectClass(),
        [](TDCValueReader& reader) -> std::unique_ptr<TDCDataObject> {
            auto data = std::make_unique<TVertexData>();
            data->VertexClassName = reader.ReadString();
            return data;
        },
        [](TDCTextReader& reader) -> std::unique_ptr<TDCDataObject> {
            auto data = std::make_unique<TVertexData>();
            data->VertexClassName = reader.ReadLine();
            return data;
        }};
    return dataClass;
}

TdmQ4Diagram::TdmQ4Diagram() {
    // The handlers hold this pointer, so the module must stay at its address while the style or
    // the actor can still call them.
    Q4RB_InheritanceDiagramStyle.OnGetData = [this](int id, const std::string& field, TDCDataObject* object) {
        return Q4RB_InheritanceDiagramStyleGetData(id, field, object);
    };
    BrowseActor.OnClick = [this](TDCActor&) { BrowseActorClick(); };
    BrowseActor.OnRightClick = [this](TDCActor&) { BrowseActorRightClick(); };
    BrowseActor.OnMouseMove = [this](TDCActor&, TDCShiftState, int, int) { BrowseActorMouseMove(); };
    dmQ4DiagramCreate();
}

void TdmQ4Diagram::dmQ4DiagramCreate() {
    BuildInheritanceDiagramStyleLibrary(Q4RB_InheritanceDiagramStyle);
    // -1 means that nothing is highlighted; it cannot clash with a vertex, as their ids start at
    // 1.
    HighlightedId = -1;
}

std::string TdmQ4Diagram::Q4RB_InheritanceDiagramStyleGetData(int, const std::string&, TDCDataObject* object) const {
    // The cast also fails for a null object, which then reads as "?".
    if (const auto* data = dynamic_cast<TVertexData*>(object)) return data->VertexClassName;
    return "?";
}

TDCDiagramBox& TdmQ4Diagram::L0DiagramBox() const {
    // A hook that is not set and a hook that gives null are treated alike.
    TDCDiagramBox* box = MainWindowDiagramBox ? MainWindowDiagramBox() : nullptr;
    CheckAssigned(box, "L0DiagramBox returned nil.");
    return *box;
}

TDCVertex* TdmQ4Diagram::AddNodeVertex(TDCDiagramBox& box, const TqsTreeDiagramNode& node, const std::string& name) {
    // The comparison is exact, case included, so name must be spelled as the node spells it for
    // the node to get the focus.
    const bool focused = node.GetName() == name;
    // The starting point is provisional; the node's rectangle replaces it below.
    auto vertex = std::make_unique<TDCVertex>(TPoint{100, 100}, &Q4RB_InheritanceDiagramStyle,
                                              focused ? kFocusedNodeStyle : kNormalNodeStyle);
    vertex->Id = NextVertexId++;
    auto data = std::make_unique<TVertexData>();
    data->VertexClassName = node.GetName();
    // The vertex owns the data and the data points back at the vertex, so both go together.
    data->Owner = vertex.get();
    vertex->DataObject = std::move(data);
    const TRect rect = MovedRect(node);
    vertex->Left = rect.Left;
    vertex->Top = rect.Top;
    vertex->Right = rect.Right;
    vertex->Bottom = rect.Bottom;
    vertex->UpdateHandles();
    vertex->Hint = node.GetName();
    if (TDCDataItem* text = GetTextDataItemOf(*vertex)) text->Text = node.GetName();
    // The items are laid out only now, when the text and the final rectangle are both in place.
    vertex->Style.LayoutItems(vertex->Rect());
    // The move empties vertex, so from here on only the pointer the box returns may be used; null
    // means the vertex was not added.
    auto* added = static_cast<TDCVertex*>(box.AddObject(std::move(vertex), true));
    if (added != nullptr && focused) FocusedId = added->Id;
    return added;
}

void TdmQ4Diagram::ShowTreeDiagram(TDCDiagramBox* box, TqsTreeDiagram* diagram, const std::string& name,
                                   bool horizontal) {
    QS_ASSERT(box != nullptr, kUnit);
    QS_ASSERT(diagram != nullptr, kUnit);
    box->Clear();
    // The old ids must go with the old diagram: numbering restarts at 1, so a left-over 3 would
    // point at the third vertex of the new one.
    HighlightedId = -1;
    FocusedId = 0;
    diagram->GetBounds();
    NextVertexId = 1;
    TqsTreeDiagramNode* root = diagram->Root();
    if (root == nullptr) return;
    TDCVertex* rootVertex = AddNodeVertex(*box, *root, name);
    if (rootVertex == nullptr) return;

    // Each child after its parent, a child's subtree before its next
    // sibling: the order a walk down the tree gives, without recursion.
    struct TPending {
        TqsTreeDiagramNode* parent;
        TDCVertex* parentVertex;
        int child;
    };
    // Each stack entry holds a parent and the index of its next child. For A with the children B
    // and C, and D under B, the vertices come as A 1, B 2, D 3, C 4.
    std::vector<TPending> pending{{root, rootVertex, 0}};
    while (!pending.empty()) {
        TPending& top = pending.back();
        if (top.child >= top.parent->ChildCount()) {
            pending.pop_back();
            continue;
        }
        // Parent and vertex are copied out of top because the push_back at the end of the loop may
        // move the stack and leave the reference dangling. The child index is advanced in place
        // before that, so the walk resumes at the next sibling.
        TqsTreeDiagramNode* parent = top.parent;
        TDCVertex* parentVertex = top.parentVertex;
        TqsTreeDiagramNode* child = parent->GetChild(top.child++);
        TDCVertex* childVertex = AddNodeVertex(*box, *child, name);
        // A child that was not added gets no edge, and its subtree is left out as well.
        if (childVertex == nullptr) continue;
        const auto [from, to] = EdgeEnds(*parent, *child, horizontal);
        box->AddObject(std::make_unique<TDCEdge>(parentVertex, childVertex, from, to, &Q4RB_InheritanceDiagramStyle,
                                                 kInheritanceEdgeStyle),
                       true);
        pending.push_back({child, childVertex, 0});
    }
    // FocusedId is still 0 when no node carries the name; the view then stays where it is.
    if (!ScrollToFocusedNode || FocusedId <= 0) return;
    if (auto* focused = dynamic_cast<TDCVertex*>(box->FindObjectById(FocusedId))) {
        const TRect rect = focused->Rect();
        const int scale = box->Scale();
        // The vertex rectangle is unscaled, so it is converted by the box's scale before the hook
        // gets it.
        ScrollToFocusedNode({ScaleValue(rect.Left, scale), ScaleValue(rect.Top, scale), ScaleValue(rect.Right, scale),
                             ScaleValue(rect.Bottom, scale)});
    }
}

TDCDrawItem* TdmQ4Diagram::GetDrawItemOf(TDCVertex& vertex) const {
    if (vertex.Style.Name == kNormalNodeStyle) return vertex.Style.FindDrawItem("Node_Main");
    if (vertex.Style.Name == kFocusedNodeStyle) return vertex.Style.FindDrawItem("FocusedNode_Main");
    return nullptr;
}

TDCDataItem* TdmQ4Diagram::GetTextDataItemOf(TDCVertex& vertex) const {
    // Any style other than the normal one is searched for the focused node's item, so a new node
    // style needs its own case here and in GetDrawItemOf.
    TDCDataItem* item = vertex.Style.FindDataItem(vertex.Style.Name == kNormalNodeStyle ? "NodeName" : "FocusedNodeName");
    if (item == nullptr) TracepaneClient().WriteLine("!!We have a problem in TdmQ4Diagram.GetTextDataItemOf");
    return item;
}

void TdmQ4Diagram::RepaintVertex(TDCVertex& vertex) { L0DiagramBox().RepaintObject(&vertex); }

void TdmQ4Diagram::HighlightVertex(TDCVertex& vertex) {
    // The vertex before gets its colours back first, since one id is all that remembers what is
    // highlighted.
    UnhighlightVertex();
    // The focused vertex keeps its text colour and changes only its brush; UnhighlightVertex makes
    // the same distinction when it restores the colours.
    if (vertex.Id != FocusedId) {
        if (TDCDataItem* text = GetTextDataItemOf(vertex)) text->Font.Color = 0xFFFFFF;
        RepaintVertex(vertex);
    }
    if (TDCDrawItem* draw = GetDrawItemOf(vertex)) draw->Brush.Color = kHighlightNodeColor;
    RepaintVertex(vertex);
    HighlightedId = vertex.Id;
}

void TdmQ4Diagram::UnhighlightVertex() {
    if (HighlightedId != -1) {
        // Looked up by id because the vertex may have left the box; in that case only the id is
        // reset.
        if (auto* vertex = dynamic_cast<TDCVertex*>(L0DiagramBox().FindObjectById(HighlightedId))) {
            const bool focused = vertex->Id == FocusedId;
            if (!focused) {
                if (TDCDataItem* text = GetTextDataItemOf(*vertex)) text->Font.Color = 0x000000;
                RepaintVertex(*vertex);
            }
            if (TDCDrawItem* draw = GetDrawItemOf(*vertex)) {
                draw->Brush.Color = focused ? 0x000000 : kNormalNodeColor;
                RepaintVertex(*vertex);
            } else {
                TracepaneClient().WriteStamped("Couldn't find DrawItem of HighLighted vertex!");
            }
        }
    }
    HighlightedId = -1;
}

TVertexData* TdmQ4Diagram::VertexDataAtMouse() const {
    TDCDiagramBox& box = L0DiagramBox();
    auto* vertex = dynamic_cast<TDCVertex*>(box.ObjectAt(box.MousePos()));
    // The result belongs to the vertex and lasts no longer than it. Null stands for no object, for
    // one that is not a vertex, and for a vertex with other data.
    return vertex != nullptr ? dynamic_cast<TVertexData*>(vertex->DataObject.get()) : nullptr;
}

void TdmQ4Diagram::BrowseActorClick() {
    const TVertexData* data = VertexDataAtMouse();
    if (data == nullptr) return;
    // The name is copied: the jump may replace the diagram.
    const std::string name = data->VertexClassName;
    // Done before the callback, while the box still holds the vertex whose colours are to be
    // restored.
    UnhighlightVertex();
    if (ShowTopicOfDiagramNode) ShowTopicOfDiagramNode(name);
}

void TdmQ4Diagram::BrowseActorRightClick() {
    const TVertexData* data = VertexDataAtMouse();
    if (data == nullptr) return;
    // Copied for the same reason as in BrowseActorClick: data may be gone once the callback has
    // replaced the diagram.
    const std::string name = data->VertexClassName;
    UnhighlightVertex();
    if (ShowDiagramOfNode) ShowDiagramOfNode(name);
}

void TdmQ4Diagram::BrowseActorMouseMove() {
    TDCDiagramBox& box = L0DiagramBox();
    TDCObject* object = box.VertexAt(box.MousePos());
    if (auto* vertex = dynamic_cast<TDCVertex*>(object)) {
        // Without this test each mouse move within a vertex would restore, recolour and repaint
        // it.
        if (vertex->Id != HighlightedId) HighlightVertex(*vertex);
    } else if (object == nullptr) {
        UnhighlightVertex();
    }
}

void TdmQ4Diagram::DataModuleFormmniSaveAsClick() {
    // Tested before the dialog opens, so the user is not asked for a file when there is nothing to
    // save.
    TDCDiagramBox* box = MainWindowDiagramBox ? MainWindowDiagramBox() : nullptr;
    if (box == nullptr) RaiseUnexpectedError("TdmQ4Diagram.mmniSaveAsClick", "DiagramBox argument is not set");
    if (!SaveDialog.Execute || !SaveDialog.Execute(SaveDialog)) return;
    // The extension includes its dot, so a size below 2 covers both "pic" and "pic.". With filter
    // 2 "pic" becomes "pic.emf"; a filter index outside 1 to 3 counts as 1 and gives ".BMP".
    if (TrimText(ExtractFileExt(SaveDialog.FileName)).size() < 2) {
        static const char* const kFilterExtensions[] = {".BMP", ".emf", ".wmf"};
        const int index = SaveDialog.FilterIndex >= 1 && SaveDialog.FilterIndex <= 3 ? SaveDialog.FilterIndex : 1;
        SaveDialog.FileName = ChangeFileExt(SaveDialog.FileName, kFilterExtensions[index - 1]);
        TracepaneClient().WriteLine("Fixed extension of filename. Filename=" + SaveDialog.FileName);
    }
    // Upper case lets ".bmp" and ".Bmp" match too; an extension other than these three saves
    // nothing and shows the message.
    const std::string extension = UpperCase(ExtractFileExt(SaveDialog.FileName));
    if (extension == ".BMP")
        SaveDiagramAsBitmap(*box, SaveDialog.FileName, Pictures);
    else if (extension == ".EMF" || extension == ".WMF")
        SaveDiagramAsMetafile(*box, SaveDialog.FileName, Pictures);
    else
        ShowInformation(kDiagramExtensionMessage);
}

void TdmQ4Diagram::DataModuleFormmniCopyAsBitmapClick() {
    TDCDiagramBox& box = L0DiagramBox();
    // The copy works on the selection, so everything is selected for it; a selection the user had
    // is cleared afterwards.
    box.SelectAll();
    box.CopySelectionToClipboard(false);
    box.ClearSelection();
}

void TdmQ4Diagram::DataModuleFormmniCopyAsMetafileClick() { CopyPictureToClipboard("wmf"); }

void TdmQ4Diagram::DataModuleFormmniCopyAsEnhMetafileClick() { CopyPictureToClipboard("emf"); }

void TdmQ4Diagram::CopyPictureToClipboard(const std::string& extension) {
    WaitCursorScope wait;
    TDCDiagramBox& box = L0DiagramBox();
    if (box.Clipboard == nullptr) return;
    // An extension starting with b or B puts a bitmap; of the others "wmf" in any case gives a
    // metafile, and everything else, the empty text included, an enhanced one.
    if (!extension.empty() && (extension[0] == 'b' || extension[0] == 'B')) {
        box.Clipboard->PutBitmap(DiagramBoxPicture(box));
        return;
    }
    const auto kind = UpperCase(extension) == "WMF" ? TDiagramPictureKind::Metafile
                                                     : TDiagramPictureKind::EnhancedMetafile;
    box.Clipboard->PutFormats(DiagramMetafileClipboardFormats(box, kind, Pictures));
}

}  // namespace vessaro
