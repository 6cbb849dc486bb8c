#pragma once
// The painted diagram view: a laid-out inheritance tree painted straight
// onto a canvas at a zoom, edges before boxes, each box with its shadow and
// its centred name; the selected class outlined in red, the node under the
// mouse redrawn highlighted; a left click opens the class's help topic and
// every click on a node is reported to the owner. No window library: the
// widget hands it a canvas and its mouse events.

#include <cstdint>
#include <functional>
#include <string>

#include "foundation/base/canvas.h"
#include "foundation/base/geometry.h"

namespace vessaro {

class TL1HelpDisplayer;
class TqsTreeDiagram;
class TqsTreeDiagramNode;

enum class TMouseButton { Left, Right, Middle };

// How a node box is drawn. Colours are 0x00BBGGRR.
struct Tqs_TreeNodeView_VisualSettings {
    std::string FontName = "Arial";
    int FontSize = 8;
    TCanvasColor FontColor = 0xFFFFFF;
    TCanvasColor NodeColor = 0x800000;
    TCanvasColor ShadowColor = 0x000000;
    TCanvasColor LineColor = 0x000000;
    TCanvasColor BorderColor = 0x806850;
    int ShadowOffset = 5;
};

// Navy boxes; red ones under the mouse.
const Tqs_TreeNodeView_VisualSettings& NormalNodeSettings();
const Tqs_TreeNodeView_VisualSettings& HighlightedNodeSettings();

// The zoomable view: logical units of the drawing shown at Zoom percent,
// optionally shifted by the scroll position.
class TqsDiagram {
public:
    TqsDiagram() = default;
    virtual ~TqsDiagram() = default;
    TqsDiagram(const TqsDiagram&) = delete;
    TqsDiagram& operator=(const TqsDiagram&) = delete;

    // The canvas painted on (not owned; null: none) and the size of its
    // surface in device units.
    void Attach(ICanvas* canvas, int width, int height);
    ICanvas* Canvas() const { return canvas_; }

    // The host's scroll bars, in device units: where they stand (0, 0 when
    // not given), and their ranges being set.
    std::function<TPoint()> scrollPosition;
    std::function<void(int horizontal, int vertical)> setScrollRanges;

    // The extent of the drawing, computed when not yet known.
    TRect GetExtent();
    void RecomputeExtent();
    void UpdateScrollRanges();
    // The scroll position in logical units: the bars' position × 100 div
    // Zoom.
    void ReadScrollPosition();
    // From now on logical units map to device units at Zoom percent, with
    // the origin shifted by the scroll position when UseScrollOffset is set.
    void SetMapping();
    TPoint LogicalToDevice(TPoint point) const;
    TPoint DeviceToLogical(TPoint point) const;
    int LogicalToDeviceSize(int size) const;
    // Fills the surface white.
    void EraseBackground();

    virtual TRect ComputeExtent() { return TRect{0, 0, 500, 500}; }
    virtual void Reset();
    virtual void Paint();
    virtual void MouseDown(TMouseButton, int /*shift*/, int /*x*/, int /*y*/) {}
    virtual void MouseMove(int /*shift*/, int /*x*/, int /*y*/) {}
    void Resize(int width, int height);

    int Zoom = 100;
    int ScrollX = 0;
    int ScrollY = 0;
    bool UseScrollOffset = false;

protected:
    ICanvas* canvas_ = nullptr;
    int canvasWidth_ = 0;
    int canvasHeight_ = 0;
    bool extentValid_ = false;
    TRect extent_;
    TPoint origin_;
    int mappedZoom_ = 100;
};

class TqsVisualTreeDiagram : public TqsDiagram {
public:
    // The help displayer a left click jumps with (not owned; may be null).
    TL1HelpDisplayer* HelpDisplayer = nullptr;
    // The diagram shown (not owned; may be null) and its selected node.
    TqsTreeDiagram* TreeDiagram = nullptr;
    TqsTreeDiagramNode* Selected = nullptr;
    // A mouse button went down on a node: the node, the button, the shift
    // state and the point in device units.
    std::function<void(TqsTreeDiagramNode& node, TMouseButton button, int shift, int x, int y)> OnNodeClick;

    TqsTreeDiagramNode* Hovered() const { return hovered_; }
    TqsTreeDiagramNode* PreviousHovered() const { return previousHovered_; }

    TRect ComputeExtent() override;
    void Reset() override;
    void Paint() override;
    void MouseDown(TMouseButton button, int shift, int x, int y) override;
    void MouseMove(int shift, int x, int y) override;
    virtual void DrawSelection(const TqsTreeDiagramNode& node);
    // Both scroll positions 0, the extent and the ranges computed again.
    void ScrollHome();
    TqsTreeDiagramNode* NodeAtDevice(int x, int y);

    void DrawSubtree(const TqsTreeDiagramNode& node);
    void DrawNode(const TqsTreeDiagramNode& node, const Tqs_TreeNodeView_VisualSettings& settings);
    void DrawHighlighted(const TqsTreeDiagramNode& node) { DrawNode(node, HighlightedNodeSettings()); }
    void DrawNormal(const TqsTreeDiagramNode& node) { DrawNode(node, NormalNodeSettings()); }

private:
    TqsTreeDiagramNode* hovered_ = nullptr;
    TqsTreeDiagramNode* previousHovered_ = nullptr;
};

}  // namespace vessaro
