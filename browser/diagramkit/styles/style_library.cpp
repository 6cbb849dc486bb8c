// The style library: its styles, its stream and its file.

#include "browser/diagramkit/styles/style_library.h"

#include "foundation/files/file_io.h"
#include "foundation/files/file_names.h"

namespace vessaro {

namespace {

// Holds vertex and edge styles and moves them to and from a tagged-value stream. ReadLibrary
// empties both lists, checks signature and version, then passes each style it reads through
// AddVertexStyle or AddEdgeStyle, which hand over the library's event handlers. Those handlers
// must therefore be set before a file is loaded. WriteLibrary writes the same fields in the same
// order, so a change to one side needs the same change in the other.
constexpr const char* kSignature = "Q4DSL";
constexpr const char* kReserved = "     ";

}  // namespace

// The name is stored before the file is looked up, so LibFile() returns the new name even after
// the exception. An empty name leaves the loaded styles in place.
void TDCStyleLibrary::SetLibFile(const std::string& fileName) {
    libFile_ = fileName;
    if (fileName.empty()) return;
    if (!FileExists(fileName)) throw EDCStyleLibraryError("Libfile " + fileName + " not found");
    LoadFromFile(fileName);
}

void TDCStyleLibrary::LoadFromFile(const std::string& fileName) { ReadStyleLibrary(*this, ReadFileBytes(fileName)); }

// The style must not be null. Handlers are copied as they are now, so assigning OnGetData on the
// library later does not reach styles already added.
void TDCStyleLibrary::AddVertexStyle(std::unique_ptr<TDCVertexStyle> style) {
    style->OnGetData = OnGetData;
    for (const auto& item : style->DrawItems) item->OnDrawCustomDrawItem = OnDrawCustomDrawItem;
    VertexStyles.push_back(std::move(style));
}

void TDCStyleLibrary::AddEdgeStyle(std::unique_ptr<TDCEdgeStyle> style) {
    style->OnGetData = OnGetData;
    style->OnDrawCustomEnd = OnDrawCustomEnd;
    EdgeStyles.push_back(std::move(style));
}

// Names may repeat, in which case the earliest added style wins, unlike the item searches in
// TDCVertexStyle, which take the last.
TDCVertexStyle* TDCStyleLibrary::FindVertexStyle(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (const auto& style : VertexStyles)
        if (style->Name == name) return style.get();
    return nullptr;
}

TDCEdgeStyle* TDCStyleLibrary::FindEdgeStyle(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (const auto& style : EdgeStyles)
        if (style->Name == name) return style.get();
    return nullptr;
}

void TDCStyleLibrary::ReadLibrary(TDCValueReader& reader) {
    VertexStyles.clear();
    EdgeStyles.clear();
    if (reader.ReadString() != kSignature) throw EDCStyleLibraryError("File does not appear to be a style library");
    Version = reader.ReadInteger();
    // Version already holds the rejected number when this throws: 110 and 115 pass, 109 and 116 do
    // not.
    if (Version < kOldestVersion || Version > kWrittenVersion) throw EDCStyleLibraryError("Invalid File Format");
    // The reserved string is read and dropped to bring the reader to the library name.
    reader.ReadString();
    LibraryName = reader.ReadString();
    reader.ReadListBegin();
    while (!reader.EndOfList()) {
        auto style = std::make_unique<TDCVertexStyle>();
        style->ReadStyle(reader, Version);
        AddVertexStyle(std::move(style));
    }
    reader.ReadListEnd();
    reader.ReadListBegin();
    while (!reader.EndOfList()) {
        auto style = std::make_unique<TDCEdgeStyle>();
        style->ReadStyle(reader, Version);
        AddEdgeStyle(std::move(style));
    }
    reader.ReadListEnd();
}

void TDCStyleLibrary::WriteLibrary(TDCValueWriter& writer) const {
    writer.WriteString(kSignature);
    // The written version does not depend on Version: a library read as 110 is saved as 115, with
    // the sections that version adds.
    writer.WriteInteger(kWrittenVersion);
    writer.WriteString(kReserved);
    writer.WriteString(LibraryName);
    writer.WriteListBegin();
    for (const auto& style : VertexStyles) style->WriteStyle(writer);
    writer.WriteListEnd();
    writer.WriteListBegin();
    for (const auto& style : EdgeStyles) style->WriteStyle(writer);
    writer.WriteListEnd();
}

std::string WriteStyleLibrary(const TDCStyleLibrary& library) {
    TDCValueWriter writer;
    library.WriteLibrary(writer);
    return writer.Bytes();
}

void ReadStyleLibrary(TDCStyleLibrary& library, std::string_view bytes) {
    TDCValueReader reader(bytes);
    library.ReadLibrary(reader);
}

}  // namespace vessaro
