// Edge styles: copying and the record.

#include "browser/diagramkit/styles/edge_style.h"

namespace vessaro {

// Copies edge styles and moves them to and from their record. Copying is written by hand because
// the style owns its text box styles through unique pointers; the constructor starts from the
// default members and leaves the work to the assignment. The event handlers and Reserved are
// copied but are not part of the record.
TDCEdgeStyle::TDCEdgeStyle(const TDCEdgeStyle& other) { *this = other; }

// A new member must be added here too, or copies lose it. The self-check is needed because
// clearing the list would destroy the very styles to be copied.
TDCEdgeStyle& TDCEdgeStyle::operator=(const TDCEdgeStyle& other) {
    if (this == &other) return *this;
    TextBoxStyles.clear();
    // Each text box style is cloned, so the two edge styles share none; the cast relies on Clone
    // returning a text box style.
    for (const auto& style : other.TextBoxStyles)
        TextBoxStyles.push_back(std::unique_ptr<TDCTextboxStyle>(static_cast<TDCTextboxStyle*>(style->Clone().release())));
    OnGetData = other.OnGetData;
    Reserved = other.Reserved;
    Name = other.Name;
    Pen = other.Pen;
    EndPen = other.EndPen;
    EndBrush = other.EndBrush;
    AllowBends = other.AllowBends;
    SpareFlag = other.SpareFlag;
    EndSize = other.EndSize;
    StartKind = other.StartKind;
    EndKind = other.EndKind;
    OnDrawCustomEnd = other.OnDrawCustomEnd;
    return *this;
}

void TDCEdgeStyle::ReadStyle(TDCValueReader& reader, int version) {
    TextBoxStyles.clear();
    Name = reader.ReadString();
    Pen = ReadPen(reader);
    StartKind = static_cast<std::uint8_t>(reader.ReadInteger());
    EndKind = static_cast<std::uint8_t>(reader.ReadInteger());
    EndSize = reader.ReadInteger();
    EndPen = ReadPen(reader);
    EndBrush = ReadBrush(reader);
    SpareFlag = reader.ReadBoolean();
    AllowBends = reader.ReadBoolean();
    reader.ReadListBegin();
    // The list has no count and runs to its end mark.
    while (!reader.EndOfList()) {
        auto style = std::make_unique<TDCTextboxStyle>();
        style->ReadStyle(reader, version);
        TextBoxStyles.push_back(std::move(style));
    }
    reader.ReadListEnd();
}

void TDCEdgeStyle::WriteStyle(TDCValueWriter& writer) const {
    writer.WriteString(Name);
    WritePen(writer, Pen);
    writer.WriteInteger(StartKind);
    writer.WriteInteger(EndKind);
    writer.WriteInteger(EndSize);
    WritePen(writer, EndPen);
    WriteBrush(writer, EndBrush);
    writer.WriteBoolean(SpareFlag);
    writer.WriteBoolean(AllowBends);
    writer.WriteListBegin();
    for (const auto& style : TextBoxStyles) style->WriteStyle(writer);
    writer.WriteListEnd();
}

}  // namespace vessaro
