#pragma once
// The pluggable parts of the virtual tree view: who makes a node's children,
// who measures and labels a node, who paints a row, who hit-tests a row, and
// the window the control lives in. The defaults are in tree_defaults.h.

#include <string>

#include "foundation/base/canvas.h"
#include "foundation/base/errors.h"
#include "foundation/base/object.h"

namespace vessaro {

class TqsVirtualTreeNode;
class TqsCustomVirtualTreeview;

// A refused focus change, raised by SetFocusedNode.
class EqsFocusChangeAbort : public EAbort {
    using EAbort::EAbort;
};

// Row painting state: the node is the focused one.
inline constexpr int kNodeStateFocused = 2;

// Hit-test codes of a row.
inline constexpr int kHitNothing = 0;
inline constexpr int kHitLeftOfButton = 1;
inline constexpr int kHitExpandButton = 2;
inline constexpr int kHitRow = 5;

// Scroll-bar request codes (line up/left .. bottom/right, end scroll).
inline constexpr int kScrollLineUp = 0;
inline constexpr int kScrollLineDown = 1;
inline constexpr int kScrollPageUp = 2;
inline constexpr int kScrollPageDown = 3;
inline constexpr int kScrollThumbPosition = 4;
inline constexpr int kScrollThumbTrack = 5;
inline constexpr int kScrollTop = 6;
inline constexpr int kScrollBottom = 7;
inline constexpr int kScrollEndScroll = 8;

inline constexpr int kBarHorizontal = 0;
inline constexpr int kBarVertical = 1;

class IqsNodeInfoProvider : public virtual IInterface {
public:
    virtual int GetNodeWidth(TqsVirtualTreeNode* node) = 0;
    virtual int GetNodeHeight(TqsVirtualTreeNode* node) = 0;
    virtual bool HasChildren(TqsVirtualTreeNode* node) = 0;
};

// What the standard painter asks of a provider besides the sizes.
class IqsTreeViewNodeInfoProvider : public virtual IqsNodeInfoProvider {
public:
    virtual std::string GetText(TqsVirtualTreeNode* node) = 0;
    virtual TCanvasFont GetFont(TqsVirtualTreeNode* node) = 0;
    virtual int GetImageIndex(TqsVirtualTreeNode* node) = 0;
    virtual int GetSelectedImageIndex(TqsVirtualTreeNode* node) = 0;
    virtual TCanvasColor GetColor(TqsVirtualTreeNode* node) = 0;
    virtual int GetSecondImageIndex(TqsVirtualTreeNode* node) = 0;
};

class IqsNodeCreator : public virtual IInterface {
public:
    // Called when a node without children is expanded; adds them with AddChild.
    virtual void CreateChildren(TqsVirtualTreeNode* node) = 0;
};

// Paints one row at `rect` (the row's place on the canvas); node is nil in
// PaintBackground for the empty area below the last row.
class IqsNodePainter : public virtual IInterface {
public:
    virtual void PaintNode(TqsVirtualTreeNode* node, int state, TqsVirtualTreeNode* next,
                           TqsVirtualTreeNode* previous, const TRect& rect, ICanvas& canvas) = 0;
    virtual void PaintBackground(TqsVirtualTreeNode* node, int state, TqsVirtualTreeNode* next,
                                 TqsVirtualTreeNode* previous, const TRect& rect, ICanvas& canvas) = 0;
    virtual void BeginPaint(ICanvas& canvas) = 0;
    virtual void EndPaint(ICanvas& canvas) = 0;
};

// Tells which part of a row a point is on (kHit* codes).
class IqsTreeNodeHitTester : public virtual IInterface {
public:
    virtual int HitTestNode(TqsCustomVirtualTreeview& tree, TqsVirtualTreeNode* node, const TRect& rowRect, int x,
                            int y) = 0;
};

// The pictures a tree shows beside its nodes, drawn by index.
class IqsTreeImages : public virtual IInterface {
public:
    virtual int GetCount() = 0;
    virtual void Draw(ICanvas& canvas, int x, int y, int index) = 0;
};

// The window the control draws in: its client size, repaints, scroll bars,
// keyboard focus. The Qt control implements it; tests use a headless one.
class IqsTreeviewWindow {
public:
    virtual ~IqsTreeviewWindow() = default;
    virtual int ClientWidth() = 0;
    virtual int ClientHeight() = 0;
    virtual void InvalidateWindow() = 0;
    // Sets the bar's range, page and position and redraws it.
    virtual void ApplyScrollbar(int bar, int min, int max, int page, int pos) = 0;
    // The thumb's position while the user drags it.
    virtual int ScrollbarTrackPos(int bar) = 0;
    virtual void FocusWindow() = 0;
};

}  // namespace vessaro
