#pragma once
// The styled vertex: a bare vertex with its own copy of a vertex style,
// which sizes, paints and connects it, and the application's data object,
// which it owns.

#include <memory>
#include <string>

#include "browser/diagramkit/custom_vertex.h"

namespace vessaro {

class TDCVertex : public TDCCustomVertex {
public:
    // Round the centre, sized by the library's vertex style of that name
    // (a copy of it becomes the vertex's style); without one the 100 x 50
    // rectangle and the default style.
    TDCVertex(TPoint centre, const TDCStyleLibrary* library, const std::string& styleName);

    TDCVertexStyle Style;
    std::unique_ptr<TDCDataObject> DataObject;

    std::string ClassName() const override { return "TDCVertex"; }
    void AssignStyle(const TDCVertexStyle& style);
    // The style's connection area resolved against the rectangle.
    TRect ConnectArea() const;

    // The style's items (a plain rectangle for a style without items), data
    // items asking OnGetData for their texts when updated automatically;
    // the canvas pen and brush are restored.
    void Paint(const TDCPaintContext& context) override;
    void MoveBy(TPoint grab, TPoint delta) override;
    // A fixed style keeps the style's size.
    void UpdateHandles() override;
    // By the style's resize mode: fixed nothing, proportional keeping the
    // aspect, free as dragged; the edges on it are snapped again.
    void ResizeBy(int role, TPoint delta) override;
    // By the style's connection kind and snap mode.
    TPoint ConnectPoint(TPoint point, TPoint origin) const override;
    void InitialConnectPoint(TPoint& point, TDCObject* other) const override;

    // The bare record, the style name, true and the style record, the data
    // object.
    void WriteData(TDCValueWriter& writer) const override;
    // The bare lines, the style name, the number of data items and their
    // texts, the data object.
    void WriteText(TDCTextWriter& writer) const override;
    static std::unique_ptr<TDCVertex> CreateFromData(TDCValueReader& reader, const TDCReadContext& context);
    // More data-item lines than the style has data items raise EListError.
    static std::unique_ptr<TDCVertex> CreateFromText(TDCTextReader& reader, const TDCReadContext& context);

private:
    TPoint NearestConnectPoint(TPoint point) const;
};

}  // namespace vessaro
