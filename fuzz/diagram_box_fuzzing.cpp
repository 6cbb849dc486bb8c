// The library, data class and box the diagram-file and item-file targets
// share.

#include "fuzz/diagram_box_fuzzing.h"

#include <string>
#include <utility>

#include "browser/diagramkit/edge.h"

namespace vessaro::fuzz {

namespace {

// A minimal data object whose binary and text forms carry the same two values. Each form has to be
// written in the order in which the readers of NoteDataClassNamed take it: the note first, then
// the number.
class TFuzzNoteData : public TDCDataObject {
public:
    explicit TFuzzNoteData(std::string className) : className_(std::move(className)) {}
    std::string Note;
    std::int32_t Number = 0;
    std::string ClassName() const override { return className_; }
    void WriteData(TDCValueWriter& writer) const override {
        writer.WriteString(Note);
        writer.WriteInteger(Number);
    }
    void WriteText(TDCTextWriter& writer) const override {
        writer.WriteLine(Note);
        // A list of one number, which the text reader takes back with a single ReadNumber.
        writer.WriteNumbers({Number});
    }

private:
    // The name the class was registered under, so an object reports the same name that its reader
    // was made for.
    std::string className_;
};

}  // namespace

TDCDataClass NoteDataClassNamed(const std::string& name) {
    // Both readers capture the name by value, because they are kept in the returned class and run
    // long after the parameter is gone.
    return TDCDataClass{name, &DataObjectClass(),
                        [name](TDCValueReader& reader) -> std::unique_ptr<TDCDataObject> {
                            auto data = std::make_unique<TFuzzNoteData>(name);
                            data->Note = reader.ReadString();
                            data->Number = reader.ReadInteger();
                            return data;
                        },
                        [name](TDCTextReader& reader) -> std::unique_ptr<TDCDataObject> {
                            auto data = std::make_unique<TFuzzNoteData>(name);
                            data->Note = reader.ReadLine();
                            data->Number = reader.ReadNumber();
                            return data;
                        }};
}

std::unique_ptr<TDCStyleLibrary> FuzzBoxLibrary() {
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

void PrepareFuzzBox(TDCDiagramBox& box) {
    RegisterDiagramBoxClasses(box);
    // Built on the first call and used again for each later box.
    static const TDCDataClass noteData = NoteDataClassNamed("TNoteData");
    box.DataClasses.RegisterDataClass(noteData);
    box.DataUpdate = duManual;
}

// Objects that are not TDCEdge are passed over, and the first mismatch ends the search.
bool EdgesMatchLibrary(const TDCDiagramBox& box, const TDCStyleLibrary& library) {
    for (const TDCObject* object : box.Edges())
        if (const auto* edge = dynamic_cast<const TDCEdge*>(object)) {
            const TDCEdgeStyle* style = library.FindEdgeStyle(edge->Style.Name);
            // A style the library lacks counts as having no text boxes: an edge with two of them
            // then fails (0 against 2), while an edge with none still passes.
            if ((style == nullptr ? 0 : style->TextBoxStyles.size()) != edge->TextBoxes.size()) return false;
        }
    return true;
}

}  // namespace vessaro::fuzz
