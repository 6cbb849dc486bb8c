// Vertex styles: copying, finding items, laying the lists out, the record.

#include "browser/diagramkit/styles/vertex_style.h"

#include "browser/diagramkit/values/scaling.h"

namespace vessaro {

namespace {

// Copies, searches, lays out and streams a vertex style with its four item lists. The lists own
// their items, so copying a style clones each item, and CopyItems casts the clone back to the
// list's type, which requires Clone to return that same type. ReadStyle resets the style and fills
// it in the order WriteStyle uses, with the later sections depending on the version. LayoutItems
// works on the filled lists and stores its results in the items themselves.
template <class Item>
void CopyItems(std::vector<std::unique_ptr<Item>>& target, const std::vector<std::unique_ptr<Item>>& source) {
    target.clear();
    for (const auto& item : source)
        target.push_back(std::unique_ptr<Item>(static_cast<Item*>(item->Clone().release())));
}

// Searches from the end, so the later of two items with the same name wins. An empty name is
// compared like any other and can match an unnamed item.
template <class Item>
Item* FindLast(const std::vector<std::unique_ptr<Item>>& items, const std::string& name) {
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if ((*it)->Name == name) return it->get();
    return nullptr;
}

// Appends without clearing, so the caller empties the list first. An item joins the list once it
// is completely read, which keeps a half-read one out if the reader throws.
template <class Item>
void ReadItems(TDCValueReader& reader, int version, std::vector<std::unique_ptr<Item>>& items) {
    reader.ReadListBegin();
    while (!reader.EndOfList()) {
        auto item = std::make_unique<Item>();
        item->ReadData(reader, version);
        items.push_back(std::move(item));
    }
    reader.ReadListEnd();
}

template <class Item>
void WriteItems(TDCValueWriter& writer, const std::vector<std::unique_ptr<Item>>& items) {
    writer.WriteListBegin();
    for (const auto& item : items) item->WriteData(writer);
    writer.WriteListEnd();
}

}  // namespace

TDCVertexStyle::TDCVertexStyle(const TDCVertexStyle& other) { *this = other; }

// Written by hand because lists of unique_ptr cannot be copied by default. A field added to the
// class must be added here too, or copies silently lose it.
TDCVertexStyle& TDCVertexStyle::operator=(const TDCVertexStyle& other) {
    // Without this test, self-assignment would clear each list before copying from it.
    if (this == &other) return *this;
    Name = other.Name;
    ResizeMode = other.ResizeMode;
    Width = other.Width;
    Height = other.Height;
    CopyItems(DrawItems, other.DrawItems);
    CopyItems(DataItems, other.DataItems);
    CopyItems(ListItems, other.ListItems);
    CopyItems(BitmapItems, other.BitmapItems);
    OnGetData = other.OnGetData;
    SnapMode = other.SnapMode;
    ConnectKind = other.ConnectKind;
    AreaLeft = other.AreaLeft;
    AreaTop = other.AreaTop;
    AreaRight = other.AreaRight;
    AreaBottom = other.AreaBottom;
    ConnectPoints = other.ConnectPoints;
    GridAtCentre = other.GridAtCentre;
    GridPointX = other.GridPointX;
    GridPointY = other.GridPointY;
    return *this;
}

TDCDrawItem* TDCVertexStyle::FindDrawItem(const std::string& name) const { return FindLast(DrawItems, name); }
TDCDataItem* TDCVertexStyle::FindDataItem(const std::string& name) const { return FindLast(DataItems, name); }
TDCBitmapItem* TDCVertexStyle::FindBitmapItem(const std::string& name) const { return FindLast(BitmapItems, name); }

// The results belong to the bounds passed in, so a vertex whose size changes needs another call.
// It overwrites the four coordinates of each visible list item.
void TDCVertexStyle::LayoutItems(const TRect& vertex) {
    const int w = DCClamp(static_cast<std::int64_t>(vertex.Right) - vertex.Left);
    const int h = DCClamp(static_cast<std::int64_t>(vertex.Bottom) - vertex.Top);
    // This pass comes first because the top offset below is taken from a draw item's LayoutValue.
    for (const auto& item : DrawItems) item->LayoutValue = item->GetItemRect(vertex, w, h).Bottom;
    int visible = 0;
    const TDCListDataItem* first = nullptr;
    for (const auto& item : ListItems)
        if (item->Visible) {
            if (first == nullptr) first = item.get();
            ++visible;
        }
    // Leaves before the divisions by visible.
    if (visible == 0) return;
    // Only draw items carry a layout value; the other kinds give 0.
    int topOffset = 0;
    // Only the first visible list item's reference counts, and its offset goes to all visible
    // ones. An unknown name leaves the offset at 0.
    if (first->ReferenceCode() == "DI")
        if (const TDCDrawItem* item = FindDrawItem(first->ReferenceName())) topOffset = item->LayoutValue;
    int k = 0;
    for (const auto& item : ListItems) {
        if (!item->Visible) continue;
        // Tops and heights are whole per cents, each rounded separately. With three visible items
        // the tops are 0, 33 and 67 and the height is 33, so the bottoms are 33, 66 and 100.
        const int top = DCRound(100.0 / visible * k);
        item->Left = {0, anStart, false};
        item->Right = {0, anEnd, false};
        item->Top = {top, anStart, true};
        item->Bottom = {DCRound(100.0 / visible) + top, anStart, true};
        item->TopOffset = topOffset;
        // Counts visible items only, so a hidden one takes no share of the height.
        ++k;
    }
}

void TDCVertexStyle::ReadStyle(TDCValueReader& reader, int version) {
    // The lists would otherwise grow on a second read, and the connection and grid fields would
    // keep old values when the stream is too old to hold them. OnGetData is left alone.
    DrawItems.clear();
    DataItems.clear();
    ListItems.clear();
    BitmapItems.clear();
    ConnectPoints.clear();
    GridAtCentre = false;
    GridPointX = {};
    GridPointY = {};
    Name = reader.ReadString();
    ResizeMode = static_cast<std::uint8_t>(reader.ReadInteger());
    Width = reader.ReadInteger();
    Height = reader.ReadInteger();
    SnapMode = static_cast<std::uint8_t>(reader.ReadInteger());
    ReadItems(reader, version, DrawItems);
    ReadItems(reader, version, DataItems);
    ReadItems(reader, version, ListItems);
    ReadItems(reader, version, BitmapItems);
    ConnectKind = static_cast<std::uint8_t>(reader.ReadInteger());
    AreaLeft = ReadCoordinate(reader);
    AreaTop = ReadCoordinate(reader);
    AreaRight = ReadCoordinate(reader);
    AreaBottom = ReadCoordinate(reader);
    // Streams of version 110 or 111 have no list here at all, not even an empty one, so trying to
    // read one would consume the data that follows.
    if (version > 111) {
        reader.ReadListBegin();
        while (!reader.EndOfList()) {
            TDCPointObj point;
            point.X = ReadCoordinate(reader);
            point.Y = ReadCoordinate(reader);
            ConnectPoints.push_back(point);
        }
        reader.ReadListEnd();
    }
    // Versions 112 to 114 hold connection points but no grid point, and then the defaults set
    // above remain.
    if (version > 114) {
        GridAtCentre = reader.ReadBoolean();
        GridPointX = ReadCoordinate(reader);
        GridPointY = ReadCoordinate(reader);
    }
}

// Writes all sections unconditionally, which matches ReadStyle only for a version above 114. The
// library meets this by writing kWrittenVersion, 115.
void TDCVertexStyle::WriteStyle(TDCValueWriter& writer) const {
    writer.WriteString(Name);
    writer.WriteInteger(ResizeMode);
    writer.WriteInteger(Width);
    writer.WriteInteger(Height);
    writer.WriteInteger(SnapMode);
    WriteItems(writer, DrawItems);
    WriteItems(writer, DataItems);
    WriteItems(writer, ListItems);
    WriteItems(writer, BitmapItems);
    writer.WriteInteger(ConnectKind);
    WriteCoordinate(writer, AreaLeft);
    WriteCoordinate(writer, AreaTop);
    WriteCoordinate(writer, AreaRight);
    WriteCoordinate(writer, AreaBottom);
    writer.WriteListBegin();
    for (const TDCPointObj& point : ConnectPoints) {
        WriteCoordinate(writer, point.X);
        WriteCoordinate(writer, point.Y);
    }
    writer.WriteListEnd();
    writer.WriteBoolean(GridAtCentre);
    WriteCoordinate(writer, GridPointX);
    WriteCoordinate(writer, GridPointY);
}

}  // namespace vessaro
