// The browser's class and interface forests and the diagrams cut out of
// them.

#include "browser/diagram_building.h"

#include "browser/diagrams/tree_layout.h"
#include "foundation/base/fixed_text_metrics.h"
#include "foundation/base/strings.h"
#include "foundation/logging/logger.h"
#include "sourceanalysis/symbols/library_symbol_table.h"

namespace vessaro {

namespace {

// Adds (ancestor, entry) for every entry of the sorted list but the repeats
// of a name.
template <class Entry>
void FillForest(TL1TreeStructureBuilder& forest, int count, Entry entryAt, const std::string& repeatText) {
    std::string previous;
    for (int i = 0; i < count; ++i) {
        const auto* entry = entryAt(i);
        const std::string name = entry->GetName();
        // Only the neighbour before is compared, so repeats are found only in a list sorted
        // ignoring case. The test on i keeps an empty first name from matching the empty start
        // value.
        if (i > 0 && EqualText(name, previous))
            Logger().LogDevWarning(repeatText + previous);
        else
            forest.AddPair(entry->AncestorName, name);
        // Updated for skipped entries too: of TFoo, TFOO, tfoo the first enters, and the warnings
        // name TFoo and then TFOO.
        previous = name;
    }
}

}  // namespace

TL1Q4RBrowser_DiagramBuilding::TL1Q4RBrowser_DiagramBuilding()
    : classForest_(std::make_unique<TL1TreeDiagramStructureBuilder>()),
      interfaceForest_(std::make_unique<TL1TreeDiagramStructureBuilder>()),
      metrics_(std::make_unique<TFixedTextMetrics>()) {}

TL1Q4RBrowser_DiagramBuilding::~TL1Q4RBrowser_DiagramBuilding() = default;

void TL1Q4RBrowser_DiagramBuilding::SetTextMetrics(std::unique_ptr<ITextMetrics> metrics) {
    // Null is ignored, which keeps metrics_ set for GetDiagram to dereference. Diagrams already
    // handed out keep their layout.
    if (metrics) metrics_ = std::move(metrics);
}

void TL1Q4RBrowser_DiagramBuilding::BuildHierarchies(const TL1OPascalSymbolTable& table) {
    // The merged lists are sorted when they are built. The forests before
    // stay until both new ones are whole.
    auto classes = std::make_unique<TL1TreeDiagramStructureBuilder>();
    auto interfaces = std::make_unique<TL1TreeDiagramStructureBuilder>();
    Logger().LogDetail("<>Building full class hierarchy");
    FillForest(*classes, table.ClassCount(), [&](int i) { return table.GetClass(i); },
               "Two classes with the same name: ");
    Logger().LogDetail("</>Building full class hierarchy");
    Logger().LogDetail("<>Building full interface hierarchy");
    FillForest(*interfaces, table.InterfaceCount(), [&](int i) { return table.GetInterface(i); },
               "Two interfaces with the same name: ");
    Logger().LogDetail("</>Building full interface hierarchy");
    // An exception while filling never gets here, so both forests change together. The old ones
    // are destroyed now, and references obtained earlier from ClassForest or InterfaceForest end
    // with them.
    classForest_ = std::move(classes);
    interfaceForest_ = std::move(interfaces);
}

std::unique_ptr<TqsTreeDiagram> TL1Q4RBrowser_DiagramBuilding::GetClassDiagram(const std::string& name,
                                                                              bool horizontal) {
    return GetDiagram(*classForest_, name, horizontal);
}

std::unique_ptr<TqsTreeDiagram> TL1Q4RBrowser_DiagramBuilding::GetInterfaceDiagram(const std::string& name,
                                                                                  bool horizontal) {
    return GetDiagram(*interfaceForest_, name, horizontal);
}

std::unique_ptr<TqsTreeDiagram> TL1Q4RBrowser_DiagramBuilding::GetDiagram(TL1TreeDiagramStructureBuilder& forest,
                                                                         const std::string& name, bool horizontal) {
    // Tested first so that callers can tell an unknown name, which gives null, from a name without
    // relatives, which gives a diagram of one node.
    if (forest.FindRootOrNode(name) == nullptr) return nullptr;
    auto diagram = std::make_unique<TqsTreeDiagram>();
    forest.BuildSubTreeFor(*diagram->Root(), name);
    // A lone node skips the layout, and Horizontal keeps its default whatever direction was asked
    // for.
    if (diagram->Root()->ChildCount() == 0) return diagram;
    LayoutTreeDiagram(*diagram->Root(), horizontal, *metrics_);
    // Recorded with the diagram because the rectangles just computed suit this direction alone.
    diagram->Horizontal = horizontal;
    return diagram;
}

}  // namespace vessaro
