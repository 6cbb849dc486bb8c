// The diagram box's files: the diagram file ("Q4DDF": style library,
// objects, box options, background picture) and the line-based item file
// ("DCI101"). A file that does not read leaves the box and the library as
// they were: the objects read so far are freed again, and the library, the
// options and the picture are taken over only when everything has read.

#include <algorithm>
#include <optional>

#include "browser/diagramkit/actor.h"
#include "browser/diagramkit/custom_edge.h"
#include "browser/diagramkit/custom_vertex.h"
#include "browser/diagramkit/diagram_box.h"
#include "browser/diagramkit/styles/style_records.h"
#include "browser/diagramkit/values/colors.h"
#include "foundation/files/file_io.h"

namespace vessaro {

namespace {

// Every diagram file opens with this string. LoadFromBytes compares it before it reads anything
// else, so changing it makes all files written earlier unreadable.
constexpr const char* kSignature = "Q4DDF";
// Files from 110 up to this number are read. A field added to a section needs a higher number here
// and a version test in its reader, as for the control's size (112) and an edge's text boxes
// (114).
constexpr int kWrittenVersion = 115;
constexpr int kOldestVersion = 110;

// The name written here is the key ReadGraph and ImportTextFromString look up in ObjectClasses, so
// a class's ClassName must equal the name it is registered under, or the file does not read back.
std::string ObjectClassName(const TDCObject& object) {
    if (auto* vertex = dynamic_cast<const TDCCustomVertex*>(&object)) return vertex->ClassName();
    if (auto* edge = dynamic_cast<const TDCCustomEdge*>(&object)) return edge->ClassName();
    return "TDCObject";
}

// A stored number outside the enum gives Solid, so that a bad pen style does not fail the whole
// file and no invalid enum value reaches the canvas.
TCanvasPenStyle PenStyleOf(std::int32_t value) {
    if (value < 0 || value > static_cast<int>(TCanvasPenStyle::InsideFrame)) return TCanvasPenStyle::Solid;
    return static_cast<TCanvasPenStyle>(value);
}

// The file's name before a message that does not name it yet.
std::string Named(const std::string& fileName, const std::string& message) {
    // A message that already holds the name is left alone: "Invalid file format: a.txt" from
    // ImportTextFromString does not become "a.txt: Invalid file format: a.txt".
    if (fileName.empty() || message.find(fileName) != std::string::npos) return message;
    return fileName + ": " + message;
}

}  // namespace

// The "DCOPT" section, in the order it is stored.
struct TDCBoxOptions {
    bool AutoSize = false;
    bool CenterBitmap = false;
    TCanvasColor Color = kCanvasWhite;
    TCanvasColor GridColor = kCanvasBlack;
    TCanvasPenStyle GridStyle = TCanvasPenStyle::Solid;
    int GridStep = 50;
    bool ImmediateRedraw = false;
    int MinAreaWidth = 100;
    int MinAreaHeight = 100;
    // Stays empty for files before version 112, which store no size; ApplyOptions then leaves the
    // control's size as it is.
    std::optional<TPoint> Size;
    int Scale = 100;
    int PrintScale = 100;
    bool ShowGrid = false;
    bool ShowPrinterPage = false;
    // Starts at 0, not at the box's default, because the reader only ORs in the flags that are
    // stored as true.
    TDCSaveOptions SaveOptions = 0;
};

// Called only after the whole file has read and its objects are in the box, so that an AutoSize
// triggered here measures the extent with them.
void TDCDiagramBox::ApplyOptions(const TDCBoxOptions& options) {
    // The member is set directly, before SetBounds below, because SetBounds lets the box size
    // itself again when AutoSize is on.
    autoSize_ = options.AutoSize;
    SetCenterBitmap(options.CenterBitmap);
    SetColor(options.Color);
    SetGridColor(options.GridColor);
    SetGridStyle(options.GridStyle);
    SetGridStep(options.GridStep);
    ImmediateRedraw = options.ImmediateRedraw;
    MinAreaWidth = options.MinAreaWidth;
    MinAreaHeight = options.MinAreaHeight;
    if (options.Size) SetBounds(options.Size->X, options.Size->Y);
    // OnScaleChange may alter the value here, so the box can end up at another scale than the file
    // stores.
    SetScale(options.Scale);
    SetPrintScale(options.PrintScale);
    SetShowGrid(options.ShowGrid);
    SetShowPrinterPage(options.ShowPrinterPage);
    SaveOptions = options.SaveOptions;
}

// ---- Objects in the binary form ----

void TDCDiagramBox::WriteGraph(TDCValueWriter& writer, const TDCStyleLibrary& library) const {
    writer.WriteString(library.LibraryName);
    writer.WriteInteger(static_cast<std::int32_t>(vertices_.size()));
    writer.WriteInteger(static_cast<std::int32_t>(edges_.size()));
    // Vertices go before edges, because an edge's record refers to its ends and these must already
    // be in the box when the edge is read.
    for (const auto* list : {&vertices_, &edges_})
        for (const TDCObject* object : *list) {
            writer.WriteString(ObjectClassName(*object));
            object->WriteData(writer);
        }
}

// Adds the file's objects to those already in the box; a caller that wants to replace the diagram
// calls Clear first. On an error the objects read so far stay, and LoadFromBytes takes them out
// again.
void TDCDiagramBox::ReadGraph(TDCValueReader& reader, TDCStyleLibrary& library, int version) {
    reader.ReadString();  // the library's name, not used
    const std::int64_t vertexCount = reader.ReadInteger();
    const std::int64_t edgeCount = reader.ReadInteger();
    // Only the sum matters: counts of 3 and 2 read five objects, and each one's class decides
    // which list it joins. The sum is 64 bits wide so that two large counts do not wrap.
    const std::int64_t count = vertexCount + edgeCount;
    // Each object is at least its class name.
    reader.CheckCount(count, 2, "number of objects");
    // The context points at the box's live lists, not at copies, so each object sees those added
    // before it.
    const TDCReadContext context{&vertices_, &edges_, &library, &DataClasses, version};
    for (std::int64_t i = 0; i < count; ++i) {
        const std::string name = reader.ReadString();
        const TDCObjectClass* objectClass = ObjectClasses.FindObjectClass(name);
        if (objectClass == nullptr || !objectClass->CreateFromData)
            throw EDCDiagramFileError("Class not registered: " + name);
        std::unique_ptr<TDCObject> object = objectClass->CreateFromData(reader, context);
        // Copied before the move, since `object` is empty afterwards and AddObject may free a
        // refused object.
        const std::int32_t id = object->Id;
        // Loading mode keeps the stored id and leaves the selection alone.
        AddObject(std::move(object), true);
        // Keeps nextId_ from falling below an id that was read: starting at 7, objects with ids 3
        // and 9 leave it at 7 and then 9.
        nextId_ = std::max(nextId_, id);
    }
    modified_ = false;
}

// ---- The diagram file ----

std::string TDCDiagramBox::SaveToBytes(const TDCStyleLibrary& library) const {
    TDCValueWriter writer;
    writer.WriteString(kSignature);
    writer.WriteInteger(kWrittenVersion);
    writer.WriteListBegin();
    // The styles come before the graph because the reader builds the objects from the styles it
    // has read up to then.
    if (SaveOptions & soStyles) {
        writer.WriteString("DCSTYLE");
        library.WriteLibrary(writer);
    }
    if (SaveOptions & soDiagram) {
        writer.WriteString("DCGRAPH");
        WriteGraph(writer, library);
    }
    if (SaveOptions & soBoxOptions) {
        writer.WriteString("DCOPT");
        writer.WriteBoolean(autoSize_);
        writer.WriteBoolean(centerBitmap_);
        writer.WriteInteger(static_cast<std::int32_t>(Color));
        writer.WriteInteger(static_cast<std::int32_t>(gridColor_));
        writer.WriteInteger(static_cast<std::int32_t>(gridStyle_));
        writer.WriteInteger(gridStep_);
        writer.WriteBoolean(ImmediateRedraw);
        writer.WriteInteger(MinAreaWidth);
        writer.WriteInteger(MinAreaHeight);
        writer.WriteInteger(width_);
        writer.WriteInteger(height_);
        writer.WriteInteger(scale_);
        writer.WriteInteger(printScale_);
        writer.WriteBoolean(showGrid_);
        writer.WriteBoolean(showPrinterPage_);
        // Four booleans, not the mask itself: soDiagram | soStyles (3) is stored as true, true,
        // false, false, and the reader ORs 1 and 2 together again. Both loops must list the
        // options in the same order.
        for (TDCSaveOption option : {soDiagram, soStyles, soBitmap, soBoxOptions})
            writer.WriteBoolean((SaveOptions & option) != 0);
    }
    if (SaveOptions & soBitmap) {
        writer.WriteString("DCBMP");
        writer.WriteInteger(bitmap_.Width);
        writer.WriteInteger(bitmap_.Height);
        WriteBitmapPixels(writer, bitmap_);
    }
    writer.WriteListEnd();
    return writer.Bytes();
}

void TDCDiagramBox::LoadFromBytes(std::string_view bytes, TDCStyleLibrary& library) {
    TDCValueReader reader(bytes);
    // This check and the version check stand before the try block: nothing has been added yet, so
    // there is nothing to undo.
    if (reader.ReadString() != kSignature)
        throw EDCDiagramFileError("File does not appear to be a valid diagram file");
    const int version = reader.ReadInteger();
    if (version < kOldestVersion || version > kWrittenVersion) throw EDCDiagramFileError("Invalid file format");

    // What is read waits here until the whole file has read.
    TDCStyleLibrary styles;
    // Objects of this file may be built from this temporary library and keep copies of its styles,
    // so the caller's handlers are put in before any section is read.
    styles.OnGetData = library.OnGetData;
    styles.OnDrawCustomEnd = library.OnDrawCustomEnd;
    styles.OnDrawCustomDrawItem = library.OnDrawCustomDrawItem;
    bool stylesRead = false;
    std::vector<std::string> sections;
    std::optional<TDCBoxOptions> options;
    std::optional<TCanvasBitmap> bitmap;
    // New objects are appended, so the old counts are enough to find them: with 4 vertices before
    // and 3 read, a failure removes those from index 4 on.
    const std::size_t keptVertices = vertices_.size();
    const std::size_t keptEdges = edges_.size();
    const std::int32_t keptNextId = nextId_;
    // ReadGraph clears the flag when it succeeds, yet a later section can still fail; the old
    // value is then put back.
    const bool keptModified = modified_;
    try {
        reader.ReadListBegin();
        while (!reader.EndOfList()) {
            const std::string tag = reader.ReadString();
            sections.push_back(tag);
            if (tag == "DCSTYLE") {
                styles.ReadLibrary(reader);
                stylesRead = true;
            } else if (tag == "DCGRAPH") {
                // Without a DCSTYLE section ahead of it, the graph takes its styles from the
                // caller's library.
                ReadGraph(reader, stylesRead ? styles : library, version);
            } else if (tag == "DCBMP") {
                int width = 0;
                int height = 0;
                // Checked against the bytes left before the pixels are made.
                ReadBitmapSize(reader, width, height);
                bitmap = ReadBitmap(reader, width, height);
            } else if (tag == "DCOPT") {
                TDCBoxOptions read;
                read.AutoSize = reader.ReadBoolean();
                read.CenterBitmap = reader.ReadBoolean();
                read.Color = ResolveDCColor(reader.ReadInteger());
                read.GridColor = ResolveDCColor(reader.ReadInteger());
                read.GridStyle = PenStyleOf(reader.ReadInteger());
                read.GridStep = reader.ReadInteger();
                read.ImmediateRedraw = reader.ReadBoolean();
                read.MinAreaWidth = reader.ReadInteger();
                read.MinAreaHeight = reader.ReadInteger();
                // Versions 110 and 111 go straight from the minimum area to the scale. Reading a
                // size there would swallow the scale and the print scale and shift every value
                // after them.
                if (version >= 112) {
                    const int width = reader.ReadInteger();
                    const int height = reader.ReadInteger();
                    read.Size = TPoint{width, height};
                }
                read.Scale = reader.ReadInteger();
                read.PrintScale = reader.ReadInteger();
                read.ShowGrid = reader.ReadBoolean();
                read.ShowPrinterPage = reader.ReadBoolean();
                for (TDCSaveOption option : {soDiagram, soStyles, soBitmap, soBoxOptions})
                    if (reader.ReadBoolean()) read.SaveOptions |= option;
                // Handed over only once the section is complete.
                options = read;
            }
            // Any other tag is passed over alone.
        }
        reader.ReadListEnd();
    } catch (...) {
        DeleteObjects(keptVertices, keptEdges);
        nextId_ = keptNextId;
        modified_ = keptModified;
        // AddObject painted each object at once, so the removed ones must be wiped from the
        // screen.
        Repaint();
        throw;
    }
    // The members are taken over one by one, not the whole library, so the caller's library keeps
    // its own handlers. A file without styles leaves it untouched.
    if (stylesRead) {
        library.VertexStyles = std::move(styles.VertexStyles);
        library.EdgeStyles = std::move(styles.EdgeStyles);
        library.LibraryName = styles.LibraryName;
        library.Version = styles.Version;
    }
    if (bitmap) bitmap_ = std::move(*bitmap);
    if (options) ApplyOptions(*options);
    SectionsRead = std::move(sections);
    Repaint();
}

void TDCDiagramBox::SaveToFile(const std::string& fileName, TDCStyleLibrary& library) {
    // All bytes are made before the file is touched, so an error while writing an object leaves
    // the old file in place.
    WriteFileAtomically(fileName, SaveToBytes(library));
}

void TDCDiagramBox::LoadFromFile(const std::string& fileName, TDCStyleLibrary& library) {
    // Stands outside the try block, so an error in reading the file itself reaches the caller as
    // it was thrown.
    const std::string bytes = ReadFileBytes(fileName);
    try {
        LoadFromBytes(bytes, library);
    } catch (const Exception& e) {
        // Reader and list errors too become EDCDiagramFileError here, so callers have one type to
        // catch for a file that does not parse.
        throw EDCDiagramFileError(Named(fileName, e.Message()));
    }
}

// ---- The item file ----

std::string TDCDiagramBox::ExportTextToString(const TDCStyleLibrary& library) const {
    TDCTextWriter writer;
    writer.WriteLine("DCI101");
    writer.WriteLine(library.LibraryName);
    writer.WriteNumbers({static_cast<std::int32_t>(vertices_.size()), static_cast<std::int32_t>(edges_.size())});
    for (const auto* list : {&vertices_, &edges_})
        for (const TDCObject* object : *list) {
            writer.WriteLine(ObjectClassName(*object));
            object->WriteText(writer);
        }
    return writer.Text();
}

void TDCDiagramBox::ImportTextFromString(std::string_view text, TDCStyleLibrary& library, const std::string& fileName) {
    const std::size_t keptVertices = vertices_.size();
    const std::size_t keptEdges = edges_.size();
    const std::int32_t keptNextId = nextId_;
    try {
        TDCTextReader reader(text);
        const std::string format = reader.ReadLine();
        // The three formats are read alike; nothing below depends on which one it is.
        if (format != "DCI095" && format != "DCI100" && format != "DCI101")
            throw EDCDiagramFileError("Invalid file format: " + fileName);
        const std::string name = reader.ReadLine();
        if (name != library.LibraryName)
            throw EDCDiagramFileError("Library name in file (" + name + ") does not match library name (" +
                                      library.LibraryName + ")");
        const std::vector<std::int32_t> counts = reader.ReadNumbers(2);
        // Widened before the addition, so 2147483647 + 1 does not overflow.
        const std::int64_t count = static_cast<std::int64_t>(counts[0]) + counts[1];
        // The item file has no version number of its own, so the context carries the library's
        // current one.
        const TDCReadContext context{&vertices_, &edges_, &library, &DataClasses, TDCStyleLibrary::kWrittenVersion};
        for (std::int64_t i = 0; i < count; ++i) {
            const std::string className = reader.ReadLine();
            const TDCObjectClass* objectClass = ObjectClasses.FindObjectClass(className);
            if (objectClass == nullptr || !objectClass->CreateFromText)
                throw EDCDiagramFileError("Class not registered: " + className);
            std::unique_ptr<TDCObject> object = objectClass->CreateFromText(reader, context);
            const std::int32_t id = object->Id;
            AddObject(std::move(object), true);
            nextId_ = std::max(nextId_, id);
        }
    } catch (...) {
        // Also runs for a wrong format or library name; the counts are then unchanged and no
        // object goes.
        DeleteObjects(keptVertices, keptEdges);
        nextId_ = keptNextId;
        Repaint();
        throw;
    }
}

void TDCDiagramBox::ExportText(const std::string& fileName, const TDCStyleLibrary& library) const {
    WriteFileAtomically(fileName, ExportTextToString(library));
}

void TDCDiagramBox::ImportText(const std::string& fileName, TDCStyleLibrary& library) {
    const std::string text = ReadFileBytes(fileName);
    try {
        // The name is passed on so that the format error can include it, and Named then does not
        // add it twice.
        ImportTextFromString(text, library, fileName);
    } catch (const Exception& e) {
        throw EDCDiagramFileError(Named(fileName, e.Message()));
    }
}

}  // namespace vessaro
