#pragma once
// A diagram box the box, actor and file tests share: a style library with
// the vertex style "Node" (80 x 50, a rectangle and a title) and the edge
// style "Edge", the kit's classes and the note data class registered, and
// a host that records what the box draws at once and what it asks for.

#include <memory>
#include <string>
#include <vector>

#include "browser/diagramkit/actors.h"
#include "browser/diagramkit/diagram_box.h"
#include "browser/diagramkit/edge.h"
#include "browser/diagramkit/tests/test_data_object.h"
#include "browser/diagramkit/vertex.h"
#include "foundation/base/recording_canvas.h"

namespace vessaro::testing {

inline std::unique_ptr<TDCStyleLibrary> BoxLibrary() {
    auto library = std::make_unique<TDCStyleLibrary>();
    library->LibraryName = "Box tests";
    auto node = std::make_unique<TDCVertexStyle>();
    node->Name = "Node";
    auto shape = std::make_unique<TDCDrawItem>();
    shape->Name = "Shape";
    node->DrawItems.push_back(std::move(shape));
    auto title = std::make_unique<TDCDataItem>();
    title->Name = "Title";
    node->DataItems.push_back(std::move(title));
    library->AddVertexStyle(std::move(node));
    auto edge = std::make_unique<TDCEdgeStyle>();
    edge->Name = "Edge";
    library->AddEdgeStyle(std::move(edge));
    return library;
}

// What the box asks of its host.
struct TBoxHostRecord {
    TRecordingCanvas Canvas{{0, 0, 2000, 2000}};
    int Invalidations = 0;
    int Resizes = 0;
    std::vector<int> TimerStarts;
};

struct TRecordingClipboard : IDCClipboard {
    std::vector<TDCClipboardPicture> Bitmaps;
    std::vector<std::vector<TDCClipboardFormat>> Formats;
    void PutBitmap(const TDCClipboardPicture& picture) override { Bitmaps.push_back(picture); }
    void PutFormats(const std::vector<TDCClipboardFormat>& formats) override { Formats.push_back(formats); }
};

class TBoxFixture {
public:
    TBoxFixture() : library(BoxLibrary()) {
        RegisterDiagramBoxClasses(box);
        box.DataClasses.RegisterDataClass(NoteDataClass());
        box.Library = library.get();
        // As the browser keeps it: texts stay as set, painting asks for none.
        box.DataUpdate = duManual;
        box.ControlCanvas = [this]() -> ICanvas* { return &host.Canvas; };
        box.OnInvalidate = [this] { ++host.Invalidations; };
        box.OnResize = [this] { ++host.Resizes; };
        box.OnHintTimerRestart = [this](int milliseconds) { host.TimerStarts.push_back(milliseconds); };
        box.Clipboard = &clipboard;
        box.SetBounds(1000, 800);
    }

    // A vertex of style "Node" with its top-left corner at (left, top).
    TDCVertex* Vertex(int left, int top) {
        TDCVertex* vertex = box.AddVertex({left + 40, top + 25}, "Node");
        return vertex;
    }
    // An edge from the middle of a's right side to the middle of b's left.
    TDCEdge* Edge(TDCVertex* a, TDCVertex* b) {
        return box.AddEdge(a, b, {a->Right, (a->Top + a->Bottom) / 2}, {b->Left, (b->Top + b->Bottom) / 2}, "Edge");
    }

    std::unique_ptr<TDCStyleLibrary> library;
    TBoxHostRecord host;
    TRecordingClipboard clipboard;
    TDCDiagramBox box;
};

}  // namespace vessaro::testing
