// Reading category files ("QSCategoryDoc") into the category system.

#include <utility>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/documents/document_element.h"
#include "foundation/documents/schema_lookup.h"
#include "foundation/files/file_lookup.h"
#include "foundation/logging/logger.h"
#include "foundation/logging/trace.h"
#include "foundation/markup/document_loading.h"
#include "output/categories/category_system.h"

namespace vessaro {

namespace {

// Every child element of the root and of a SubCategories element is a
// category, whatever its name; one without a Name is skipped with all it
// holds.
template <class Visit>
void ForEachCategoryElement(const TSGML_element& container, Visit visit) {
    for (int i = 0; i < container.GetSubItemCount(); ++i) {
        auto* element = dynamic_cast<TSGML_element*>(container.GetSubItem(i));
        if (element && !element->GetAttributeValue("Name").empty()) visit(*element);
    }
}

// Refuses a file whose categories nest too deep before any is made; the
// walk keeps its own stack.
void CheckCategoryDepth(const TSGML_element& root, const std::string& fileName) {
    std::vector<std::pair<const TSGML_element*, int>> pending{{&root, 1}};
    while (!pending.empty()) {
        const auto [container, depth] = pending.back();
        pending.pop_back();
        ForEachCategoryElement(*container, [&, depth = depth](const TSGML_element& category) {
            if (depth > TqsCategorySystem::kMaxCategoryDepth)
                throw Exception("Categories nested more than " + std::to_string(TqsCategorySystem::kMaxCategoryDepth) +
                                " levels deep in: " + fileName);
            if (const TSGML_element* sub = category.FindSubElement("SubCategories", 1))
                pending.emplace_back(sub, depth + 1);
        });
    }
}

// The markup inside the first element of that name found depth first down
// to great-grandchildren; empty when there is none.
std::string DocText(const TSGML_element& category, const char* name) {
    const TSGML_element* found = category.FindSubElement(name, 3);
    return found ? found->GetSubElementXMLText() : std::string();
}

void ReadCategories(IqsCategorySystem& system, const TSGML_element& container, IqsCategory* parent) {
    ForEachCategoryElement(container, [&](const TSGML_element& element) {
        const std::string name = element.GetAttributeValue("Name");
        const std::string title = DocText(element, "Title");
        const std::string desc = DocText(element, "Desc");
        TracepaneClient().WriteLine("Creating category: " + name + " Title: " + title + " Desc: " + desc);
        const IntfPtr<IqsCategory> category = system.CreateCategory(parent, name);
        category->SetTitle(title);
        category->SetSummary(DocText(element, "Summary"));
        category->SetDesc(desc);
        if (const TSGML_element* sub = element.FindSubElement("SubCategories", 1))
            ReadCategories(system, *sub, category.get());
    });
}

}  // namespace

bool TqsCategorySystem::LoadFromFile(const std::string& fileName, int) {
    const std::string found = FindFileIgnoringCase(fileName);
    if (found.empty()) return false;
    TSGML_DTD* schema = FindDTDByName("QSCategoryDoc");
    if (!schema) {
        Logger().LogUserWarning("Unable to find QSCategoryDoc Schema");
        return false;
    }
    IntfPtr<IqsQ4RMLDocument> document;
    try {
        document = ParseDocumentFile(found, schema);
    } catch (const EQSParsingError& e) {
        // The parse names the line and column; the file is named here.
        throw EQSParsingError("Problem during processing of file: " + found + "\r\n\r\n" + e.Message());
    }
    if (!document) return false;
    if (const TSGML_element* root = document->GetRootElement()) {
        CheckCategoryDepth(*root, fileName);
        ReadCategories(*this, *root, root_.get());
    }
    return true;
}

}  // namespace vessaro
