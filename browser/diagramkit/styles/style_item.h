#pragma once
// The base of the style items a vertex style is made of: a name, the four
// coordinates that place the item inside the vertex, a layout value and
// the Visible flag, with the item's stored record.

#include <cstdint>
#include <memory>
#include <string>

#include "browser/diagramkit/objects/diagram_object.h"
#include "browser/diagramkit/styles/style_records.h"
#include "browser/diagramkit/values/tagged_values.h"

namespace vessaro {

class TDCStyleItem {
public:
    TDCStyleItem() = default;
    virtual ~TDCStyleItem() = default;

    std::string Name;
    TDCCoordinate Left;
    TDCCoordinate Top;
    TDCCoordinate Right{0, anEnd, false};
    TDCCoordinate Bottom{0, anEnd, false};
    // Written by the vertex style's layout: a draw item's bottom.
    std::int32_t LayoutValue = 0;
    bool Visible = true;

    // A copy of every field (Assign).
    virtual std::unique_ptr<TDCStyleItem> Clone() const = 0;
    virtual void WriteData(TDCValueWriter& writer) const { WriteBase(writer); }
    virtual void ReadData(TDCValueReader& reader, int /*version*/) { ReadBase(reader); }
    // Paints the item inside the vertex bounds (diagram units).
    virtual void Draw(const TRect& bounds, const TDCPaintContext& context, TDCObject* parent) = 0;
    // The item's rectangle relative to the bounds' top-left corner; the base
    // ignores the content size.
    virtual TRect GetItemRect(const TRect& bounds, int contentWidth, int contentHeight) const;

protected:
    TDCStyleItem(const TDCStyleItem&) = default;
    TDCStyleItem& operator=(const TDCStyleItem&) = default;
    // Name, Left, Top, Right, Bottom, Visible.
    void WriteBase(TDCValueWriter& writer) const;
    void ReadBase(TDCValueReader& reader);
};

// The screen rectangle of an item rectangle inside the bounds.
TRect ScreenItemRect(const TRect& bounds, const TRect& item, const TDCPaintContext& context);

}  // namespace vessaro
