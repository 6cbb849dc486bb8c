#pragma once
// A vertex style: its size and resize rule, its items (shapes, texts, lists
// and pictures), where edges may connect and the point aligned to the grid.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "browser/diagramkit/styles/bitmap_item.h"
#include "browser/diagramkit/styles/data_item.h"
#include "browser/diagramkit/styles/draw_item.h"
#include "browser/diagramkit/styles/list_data_item.h"

namespace vessaro {

// Asked for the text of a data item or a text box: the object's id, the
// item's name and the object's data.
using TDCGetDataEvent = std::function<std::string(int, const std::string&, TDCDataObject*)>;

enum TDCResizeMode : std::uint8_t { rmFixed = 0, rmProportional = 1, rmFree = 2 };
enum TDCSnapMode : std::uint8_t { smCenter = 0, smSideMiddle = 1, smNearestSide = 2, smFree = 3 };
enum TDCConnectKind : std::uint8_t { ckArea = 0, ckPoints = 1 };

class TDCVertexStyle {
public:
    TDCVertexStyle() = default;
    // Deep copies (Assign).
    TDCVertexStyle(const TDCVertexStyle& other);
    TDCVertexStyle& operator=(const TDCVertexStyle& other);

    std::string Name;
    std::uint8_t ResizeMode = rmFree;
    std::int32_t Width = 80;
    std::int32_t Height = 50;
    std::vector<std::unique_ptr<TDCDrawItem>> DrawItems;
    std::vector<std::unique_ptr<TDCDataItem>> DataItems;
    std::vector<std::unique_ptr<TDCListDataItem>> ListItems;
    std::vector<std::unique_ptr<TDCBitmapItem>> BitmapItems;
    TDCGetDataEvent OnGetData;
    std::uint8_t SnapMode = smFree;
    std::uint8_t ConnectKind = ckArea;
    TDCCoordinate AreaLeft;
    TDCCoordinate AreaTop;
    TDCCoordinate AreaRight{0, anEnd, false};
    TDCCoordinate AreaBottom{0, anEnd, false};
    std::vector<TDCPointObj> ConnectPoints;
    bool GridAtCentre = false;
    TDCCoordinate GridPointX;
    TDCCoordinate GridPointY;

    // The last item of the list with exactly that name, or null.
    TDCDrawItem* FindDrawItem(const std::string& name) const;
    TDCDataItem* FindDataItem(const std::string& name) const;
    TDCBitmapItem* FindBitmapItem(const std::string& name) const;

    // Draw items' bottoms as their layout values; the visible list items
    // share the height below the item their first one refers to.
    void LayoutItems(const TRect& vertex);

    // Connection points after version 111, the grid point after 114.
    void ReadStyle(TDCValueReader& reader, int version);
    void WriteStyle(TDCValueWriter& writer) const;
};

}  // namespace vessaro
