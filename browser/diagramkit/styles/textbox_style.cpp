// The text-box style's record.

#include "browser/diagramkit/styles/textbox_style.h"

namespace vessaro {

void TDCTextboxStyle::WriteStyle(TDCValueWriter& writer) const {
    writer.WriteString(Name);
    writer.WriteInteger(Position);
    WritePen(writer, Pen);
    WriteBrush(writer, Brush);
    WriteFont(writer, Font);
    writer.WriteInteger(Alignment);
    writer.WriteInteger(UserByte);
    writer.WriteString(UserText);
    writer.WriteBoolean(Visible);
    writer.WriteInteger(ConnectorMode);
    writer.WriteString(Text);
    writer.WriteInteger(Distance);
    writer.WriteInteger(Angle);
}

void TDCTextboxStyle::ReadStyle(TDCValueReader& reader, int /*version*/) {
    Name = reader.ReadString();
    Position = static_cast<std::uint8_t>(reader.ReadInteger());
    Pen = ReadPen(reader);
    Brush = ReadBrush(reader);
    Font = ReadFont(reader);
    Alignment = static_cast<std::uint8_t>(reader.ReadInteger());
    UserByte = static_cast<std::uint8_t>(reader.ReadInteger());
    UserText = reader.ReadString();
    Visible = reader.ReadBoolean();
    ConnectorMode = static_cast<std::uint8_t>(reader.ReadInteger());
    Text = reader.ReadString();
    Distance = reader.ReadInteger();
    Angle = reader.ReadInteger();
}

}  // namespace vessaro
