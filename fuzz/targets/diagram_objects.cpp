// The diagram kit's vertices and edges, read from their records: the first
// byte chooses the text form (odd) or the binary form and the stream
// version (110 + byte / 2 % 6); then come records, each after its kind (0
// bare vertex, 1 vertex, 2 bare edge, 3 edge; a number, or a line of text).
// What is read is written, read and written again, and the two writes must
// be the same bytes; then every object of moderate coordinates is painted at
// 100 % and 200 %. The index errors the readers raise by design (more
// data-item lines or stored text boxes than the style has) are refusals.

#include <memory>
#include <string>
#include <vector>

#include "browser/diagramkit/edge.h"
#include "browser/diagramkit/vertex.h"
#include "foundation/base/recording_canvas.h"
#include "fuzz/diagram_box_fuzzing.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"

namespace vessaro::fuzz {

namespace {

// A vertex style "V" with a data item and an edge style "E" with a text
// box on each segment.
std::unique_ptr<TDCStyleLibrary> FuzzLibrary() {
    auto library = std::make_unique<TDCStyleLibrary>();
    auto vertex = std::make_unique<TDCVertexStyle>();
    vertex->Name = "V";
    auto item = std::make_unique<TDCDataItem>();
    item->Name = "Title";
    vertex->DataItems.push_back(std::move(item));
    library->AddVertexStyle(std::move(vertex));
    auto edge = std::make_unique<TDCEdgeStyle>();
    edge->Name = "E";
    for (std::uint8_t position = 0; position < 3; ++position) {
        auto box = std::make_unique<TDCTextboxStyle>();
        box->Name = "B" + std::to_string(position);
        box->Position = position;
        box->Text = "1..*";
        box->Distance = 9;
        box->Angle = 90;
        edge->TextBoxStyles.push_back(std::move(box));
    }
    library->AddEdgeStyle(std::move(edge));
    return library;
}

struct TObjects {
    std::vector<std::unique_ptr<TDCObject>> owned;
    std::vector<std::int32_t> kinds;
    std::vector<TDCObject*> vertices;
    std::vector<TDCObject*> edges;
    ~TObjects() {
        // Edges leave their vertices' lists before the vertices go.
        for (auto it = owned.rbegin(); it != owned.rend(); ++it)
            if ((*it)->Kind == okEdge) it->reset();
    }
};

template <class Reader>
void ReadObject(TObjects& objects, std::int32_t kind, Reader& reader, const TDCReadContext& context) {
    std::unique_ptr<TDCObject> object;
    auto read = [&](auto create) { object = create(reader, context); };
    if constexpr (std::is_same_v<Reader, TDCValueReader>) {
        switch (kind) {
            case 0: read(TDCCustomVertex::CreateFromData); break;
            case 1: read(TDCVertex::CreateFromData); break;
            case 2: read(TDCCustomEdge::CreateFromData); break;
            case 3: read(TDCEdge::CreateFromData); break;
            default: throw EDCValueError("Unknown object kind " + std::to_string(kind));
        }
    } else {
        switch (kind) {
            case 0: read(TDCCustomVertex::CreateFromText); break;
            case 1: read(TDCVertex::CreateFromText); break;
            case 2: read(TDCCustomEdge::CreateFromText); break;
            case 3: read(TDCEdge::CreateFromText); break;
            default: throw EDCValueError("Unknown object kind " + std::to_string(kind));
        }
    }
    (object->Kind == okVertex ? objects.vertices : objects.edges).push_back(object.get());
    objects.kinds.push_back(kind);
    objects.owned.push_back(std::move(object));
}

void ReadAll(TObjects& objects, std::string_view input, bool text, TDCReadContext context) {
    context.Vertices = &objects.vertices;
    context.Edges = &objects.edges;
    if (text) {
        TDCTextReader reader(input);
        while (!reader.AtEnd()) ReadObject(objects, reader.ReadNumber(), reader, context);
    } else {
        TDCValueReader reader(input);
        while (!reader.AtEnd()) ReadObject(objects, reader.ReadInteger(), reader, context);
    }
}

std::string WriteAll(const TObjects& objects, bool text) {
    TDCTextWriter lines;
    TDCValueWriter values;
    for (std::size_t i = 0; i < objects.owned.size(); ++i) {
        if (text) {
            lines.WriteNumbers({objects.kinds[i]});
            objects.owned[i]->WriteText(lines);
        } else {
            values.WriteInteger(objects.kinds[i]);
            objects.owned[i]->WriteData(values);
        }
    }
    return text ? lines.Text() : values.Bytes();
}

// A styled edge whose stored style record names another style than its
// record did holds the text boxes of the first name: its record cannot
// be read back against the library.
bool ReadsBack(const TObjects& objects, const TDCStyleLibrary& library) {
    for (TDCObject* object : objects.edges)
        if (auto* edge = dynamic_cast<TDCEdge*>(object)) {
            const TDCEdgeStyle* style = library.FindEdgeStyle(edge->Style.Name);
            if ((style == nullptr ? 0 : style->TextBoxStyles.size()) != edge->TextBoxes.size()) return false;
        }
    return true;
}

bool Moderate(int value) { return value > -1000000 && value < 1000000; }

bool Paintable(const TDCObject& object) {
    if (const auto* vertex = dynamic_cast<const TDCVertex*>(&object)) {
        for (const auto& item : vertex->Style.DrawItems)
            if (item->Points.size() > TDCDrawItem::kMaxPolygonPoints) return false;
    }
    if (const auto* vertex = dynamic_cast<const TDCCustomVertex*>(&object))
        return Moderate(vertex->Left) && Moderate(vertex->Top) && Moderate(vertex->Right) && Moderate(vertex->Bottom);
    const auto* edge = dynamic_cast<const TDCCustomEdge*>(&object);
    if (edge == nullptr) return false;
    for (const TPoint& p : edge->RoutePoints())
        if (!Moderate(p.X) || !Moderate(p.Y)) return false;
    std::vector<const TDCAdjacent*> adjacents{edge->Middle.get()};
    if (const auto* styled = dynamic_cast<const TDCEdge*>(edge)) {
        if (!Moderate(styled->Style.EndSize)) return false;
        for (const auto& box : styled->TextBoxes) adjacents.push_back(box.get());
    }
    for (const TDCAdjacent* a : adjacents)
        if (!Moderate(a->X) || !Moderate(a->Y) || !Moderate(a->AnchorHandle->X) || !Moderate(a->AnchorHandle->Y))
            return false;
    return true;
}

}  // namespace

int DiagramObjects(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool text = (data[0] & 1) != 0;
    const int version = 110 + (data[0] / 2) % 6;
    const std::string_view input = AsText(data + 1, size - 1);
    const auto library = FuzzLibrary();
    TDCDataClassRegistry dataClasses;
    static const TDCDataClass fuzzData = NoteDataClassNamed("TFuzzData");
    dataClasses.RegisterDataClass(fuzzData);
    const TDCReadContext context{nullptr, nullptr, library.get(), &dataClasses, version};
    Expect([&] {
        TObjects objects;
        try {
            ReadAll(objects, input, text, context);
        } catch (const EListError&) {
            return;  // more lines or text boxes than the style has
        }
        if (!ReadsBack(objects, *library)) return;
        const std::string written = WriteAll(objects, text);
        TObjects again;
        TDCReadContext current = context;
        current.Version = TDCStyleLibrary::kWrittenVersion;
        ReadAll(again, written, text, current);
        if (WriteAll(again, text) != written) Finding("diagram objects written and read again write other bytes");
        for (double factor : {1.0, 2.0}) {
            TRecordingCanvas canvas;
            const TDCPaintContext paint{canvas, pmScreen, factor, duAutomatic, {3, -7}};
            for (const auto& object : objects.owned) {
                if (!Paintable(*object)) continue;
                object->Selected = true;
                object->Paint(paint);
            }
        }
    });
    return 0;
}

}  // namespace vessaro::fuzz
