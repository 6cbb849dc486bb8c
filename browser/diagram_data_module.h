#pragma once
// The diagram data module: what the browser's diagram box needs to show an
// inheritance diagram. It owns the style library, the browse and edit
// actors, the picture menu's commands with their save dialog, and turns a
// laid-out tree diagram into vertices and edges. In browse mode the box
// under the mouse turns blue, a click opens the class's help topic and a
// right click shows its diagram; in edit mode boxes are moved and resized.

#include <cstdint>
#include <functional>
#include <string>

#include "browser/diagram_pictures.h"
#include "browser/diagramkit/actors.h"
#include "browser/diagramkit/class_registries.h"
#include "browser/diagramkit/styles/style_library.h"

namespace vessaro {

class TDCDiagramBox;
class TDCVertex;
class TqsTreeDiagram;

// The data of a vertex: the class or interface it stands for.
class TVertexData : public TDCDataObject {
public:
    static constexpr const char* kClassName = "TVertexData";
    std::string VertexClassName;
    std::string ClassName() const override { return kClassName; }
    void WriteData(TDCValueWriter& writer) const override;
    void WriteText(TDCTextWriter& writer) const override;
};
// Its class for the box's data-class registry (diagram files).
const TDCDataClass& VertexDataClass();

// The picture menu's captions and the save dialog's filter.
inline constexpr const char* kDiagramSaveAsCaption = "Save As...";
inline constexpr const char* kDiagramCopyCaption = "Copy to Clipboard";
inline constexpr const char* kDiagramCopyBitmapCaption = "As Bitmap (bmp)";
inline constexpr const char* kDiagramCopyMetafileCaption = "As Metafile (wmf)";
inline constexpr const char* kDiagramCopyEnhMetafileCaption = "As Enhanced Metafile (emf)";
inline constexpr const char* kDiagramPictureFilter =
    "Bitmaps (*.bmp)|*.bmp|Enhanced Metafiles (*.emf)|*.emf|Metafiles (*.wmf)|*.wmf";
inline constexpr const char* kDiagramExtensionMessage =
    "You must specify an extension of either BMP, WMF or EMF to save the diagram.";

// The picture save dialog: its filter, the chosen file and filter (1 to
// 3); Execute runs it (the window's dialog) and answers false when it is
// cancelled or missing.
struct TPictureSaveDialog {
    std::string Filter = kDiagramPictureFilter;
    std::string FileName;
    int FilterIndex = 1;
    std::function<bool(TPictureSaveDialog& dialog)> Execute;
};

class TdmQ4Diagram {
public:
    // Builds the style library (its data texts from the vertices' data);
    // no vertex is highlighted.
    TdmQ4Diagram();
    TdmQ4Diagram(const TdmQ4Diagram&) = delete;
    TdmQ4Diagram& operator=(const TdmQ4Diagram&) = delete;

    TDCStyleLibrary Q4RB_InheritanceDiagramStyle;
    TDCEditActor EditActor;
    TDCUserActor BrowseActor;
    TPictureSaveDialog SaveDialog;
    TDiagramPictureMakers Pictures;

    std::int32_t NextVertexId = 0;
    std::int32_t HighlightedId = -1;
    std::int32_t FocusedId = 0;

    // ---- The main window's side ----
    // Its diagram box; null while it holds none.
    std::function<TDCDiagramBox*()> MainWindowDiagramBox;
    // The navigation's jumps: the topic of a class or interface, and its
    // diagram.
    std::function<void(const std::string& name)> ShowTopicOfDiagramNode;
    std::function<void(const std::string& name)> ShowDiagramOfNode;
    // Brings the chosen node's box into view: its rectangle in the box's
    // device units (at its zoom).
    std::function<void(const TRect& rect)> ScrollToFocusedNode;

    // The text of a data item: the vertex data's class name, else "?".
    std::string Q4RB_InheritanceDiagramStyleGetData(int id, const std::string& fieldName, TDCDataObject* object) const;
    // The main window's box; raises "L0DiagramBox returned nil." without one.
    TDCDiagramBox& L0DiagramBox() const;

    // Replaces the box's objects with the diagram's nodes (ids from 1, each
    // at its layout rectangle moved by (40, 40); the node named `name`
    // black) and an edge per parent and child; then scrolls to the chosen
    // node.
    void ShowTreeDiagram(TDCDiagramBox* box, TqsTreeDiagram* diagram, const std::string& name, bool horizontal);

    TDCDrawItem* GetDrawItemOf(TDCVertex& vertex) const;
    TDCDataItem* GetTextDataItemOf(TDCVertex& vertex) const;
    void RepaintVertex(TDCVertex& vertex);
    void HighlightVertex(TDCVertex& vertex);
    void UnhighlightVertex();
    TVertexData* VertexDataAtMouse() const;

    // ---- The browse actor's events ----
    void BrowseActorClick();
    void BrowseActorRightClick();
    void BrowseActorMouseMove();

    // ---- The picture menu ----
    void DataModuleFormmniSaveAsClick();
    void DataModuleFormmniCopyAsBitmapClick();
    void DataModuleFormmniCopyAsMetafileClick();
    void DataModuleFormmniCopyAsEnhMetafileClick();
    // "bmp" (any word starting with B) copies the bitmap, "wmf" a placeable
    // Windows metafile, any other an enhanced one; built in memory.
    void CopyPictureToClipboard(const std::string& extension);

private:
    void dmQ4DiagramCreate();
    TDCVertex* AddNodeVertex(TDCDiagramBox& box, const class TqsTreeDiagramNode& node, const std::string& name);
};

}  // namespace vessaro
