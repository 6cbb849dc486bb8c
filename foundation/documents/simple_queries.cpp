/*
 * Collects matching elements by a recursive walk: Execute stores the criteria in fields, Search
 * reads them at each level and fills the shared result list, and the accessors then read that
 * list. Each Execute empties the list first, so results to be kept must be extracted before the
 * next run.
 */
#include "foundation/documents/simple_queries.h"

#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "foundation/documents/document_element.h"

namespace vessaro {

int TSGML_SimpleQuery::Execute(TSGML_element* root, const std::string& elementName,
                               const std::string& filterAttribute, const std::string& filterValue,
                               const std::string& keyAttribute, int depth) {
    QS_ASSERT(root, "L1SGML_Query");
    results_->Clear();
    elementName_ = elementName;
    filterAttribute_ = filterAttribute;
    filterValue_ = filterValue;
    keyAttribute_ = keyAttribute;
    Search(root, depth);
    // Without a key attribute all keys are empty, so document order is kept.
    if (SortResults && !keyAttribute_.empty()) results_->Sort();
    return results_->Count();
}

void TSGML_SimpleQuery::Search(TSGML_element* parent, int depth) {
    for (int i = 0; i < parent->GetSubItemCount(); ++i) {
        auto* child = dynamic_cast<TSGML_element*>(parent->GetSubItem(i));
        if (!child) continue;
        if (EqualText(child->GetName(), elementName_) &&
            (filterAttribute_.empty() || EqualText(child->GetAttributeValue(filterAttribute_), filterValue_)))
            results_->Add(keyAttribute_.empty() ? std::string() : child->GetAttributeValue(keyAttribute_), child);
        // Depth 0 is passed on unchanged and so never runs out. Depth 2 searches the children with
        // 1, where neither branch applies and the walk stops.
        if (depth == 0)
            Search(child, 0);
        else if (depth > 1)
            Search(child, depth - 1);
    }
}

TSGML_element* TSGML_SimpleQuery::GetElement(int index) const {
    return static_cast<TSGML_element*>(results_->Objects(index));
}

std::unique_ptr<TStringList> TSGML_SimpleQuery::ExtractResults() {
    return std::exchange(results_, std::make_unique<TStringList>());
}

void TSGML_SimpleQuery::Clear() {
    TSGML_Query::Clear();
    SortResults = 1;
}

}  // namespace vessaro
