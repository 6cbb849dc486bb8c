#pragma once
// The browser's two inheritance forests, of all classes and of all
// interfaces, built from the symbol table, and the diagram of one name cut
// out of them.

#include <memory>
#include <string>

#include "foundation/base/canvas.h"
#include "browser/diagrams/tree_structure_builder.h"
#include "browser/vessaro_browser.h"

namespace vessaro {

class TL1Q4RBrowser_DiagramBuilding : public IBrowserDiagramBuilding {
public:
    TL1Q4RBrowser_DiagramBuilding();
    ~TL1Q4RBrowser_DiagramBuilding() override;

    // Replaces both forests. Of a run of names equal ignoring case (in
    // sorted order) only the first enters; the others are traced.
    void BuildHierarchies(const TL1OPascalSymbolTable& table) override;
    // Measures names for the layout; the fixed metrics until then.
    void SetTextMetrics(std::unique_ptr<ITextMetrics> metrics);

    // A new diagram of the name, laid out in the direction asked (a name
    // without ancestor and descendant comes back unlaid, every rectangle
    // 0); null when the
    // forest does not hold the name. A diagram deeper than the stored
    // trees may be raises, naming the class.
    std::unique_ptr<TqsTreeDiagram> GetClassDiagram(const std::string& name, bool horizontal) override;
    std::unique_ptr<TqsTreeDiagram> GetInterfaceDiagram(const std::string& name, bool horizontal) override;

    TL1TreeDiagramStructureBuilder& ClassForest() { return *classForest_; }
    TL1TreeDiagramStructureBuilder& InterfaceForest() { return *interfaceForest_; }

private:
    std::unique_ptr<TqsTreeDiagram> GetDiagram(TL1TreeDiagramStructureBuilder& forest, const std::string& name,
                                               bool horizontal);

    std::unique_ptr<TL1TreeDiagramStructureBuilder> classForest_;
    std::unique_ptr<TL1TreeDiagramStructureBuilder> interfaceForest_;
    std::unique_ptr<ITextMetrics> metrics_;
};

}  // namespace vessaro
