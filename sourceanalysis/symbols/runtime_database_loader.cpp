// The reading side of the run-time database: the symbol table and the
// stored inheritance diagrams.

#include "foundation/base/errors.h"
#include "sourceanalysis/diagram/tree_diagram.h"
#include "sourceanalysis/symbols/library_symbol_table.h"
#include "sourceanalysis/symbols/runtime_database.h"
#include "sourceanalysis/symbols/runtime_database_names.h"

namespace vessaro {

void TL1Vessaro_RunTimeDatabase::LoadSymbolTable() {
    symbolTable_.reset();
    symbolTable_ = L1LoadObjectFromItsOwnStream<TL1OPascalSymbolTable>(GetRootStorage(), kSymbolTableStreamName);
    symbolTable_->EnsureMergedLists();
}

TqsTreeDiagram* TL1Vessaro_RunTimeDatabase::LoadTreeDiagram(const std::string& className, bool horizontal) {
    try {
        TqsStorage* storage = GetDiagramStorage(horizontal);
        if (!storage) return nullptr;
        const std::string element = (horizontal ? horizontalNames_ : verticalNames_).MapName(storage, className);
        int index = 0;
        if (diagramCache_.Find(GetDiagramCacheKey(className, horizontal), index))
            return static_cast<TqsTreeDiagram*>(diagramCache_.Objects(index));
        std::unique_ptr<TqsTreeDiagram> diagram = L1LoadObjectFromItsOwnStream<TqsTreeDiagram>(storage, element);
        // Cached under the root's name: a diagram asked for by another name
        // is read again next time.
        diagramCache_.Add(GetDiagramCacheKey(diagram->GetRootName(), horizontal), diagram.get());
        diagramCache_.Sort();
        return diagram.release();
    } catch (const std::exception&) {
        // The browser builds the diagram itself instead.
        return nullptr;
    }
}

}  // namespace vessaro
