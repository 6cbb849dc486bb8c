// Tables and columns of schema-doc documents by name.

#include "output/schemadocsync/schema_doc_elements.h"

#include <algorithm>

#include "foundation/base/ansi_text.h"
#include "foundation/documents/document_element.h"
#include "foundation/documents/simple_queries.h"

namespace vessaro {

namespace {

// Collects a document's elements by element name down to a given depth, and sorts or searches them
// by their Name attribute. Both public lookups start from the same query, whose own sorting is
// switched off so that they work on the order in which it finds the elements. The returned
// pointers refer to elements the document still owns.
std::vector<TSGML_element*> ElementsNamed(TSGML_element& top, const std::string& elementName, int depth) {
    TSGML_SimpleQuery query;
    query.SortResults = 0;
    const int count = query.Execute(&top, elementName, "", "", "", depth);
    std::vector<TSGML_element*> elements;
    for (int i = 0; i < count; ++i) elements.push_back(query.GetElement(i));
    return elements;
}

}  // namespace

std::string ItemNameOf(const TSGML_element& element) { return element.GetExpandedAttributeValue("Name"); }

std::vector<TSGML_element*> ElementsSortedByName(TSGML_element& top, const std::string& elementName, int depth) {
    std::vector<TSGML_element*> elements = ElementsNamed(top, elementName, depth);
    // Each name is expanded once here instead of in every comparison, and the stable sort keeps
    // elements whose names differ only in case in the order found.
    std::vector<std::pair<std::string, TSGML_element*>> named;
    for (TSGML_element* element : elements) named.emplace_back(ItemNameOf(*element), element);
    std::stable_sort(named.begin(), named.end(),
                     [](const auto& a, const auto& b) { return AnsiCompareText(a.first, b.first) < 0; });
    for (std::size_t i = 0; i < named.size(); ++i) elements[i] = named[i].second;
    return elements;
}

TSGML_element* FindElementByItemName(TSGML_element& top, const std::string& elementName, const std::string& name,
                                     int depth) {
    for (TSGML_element* element : ElementsNamed(top, elementName, depth))
        if (AnsiSameText(ItemNameOf(*element), name)) return element;
    return nullptr;
}

}  // namespace vessaro
