// Automatic ids of topics written without one.

#include "output/topicstructure/auto_topic_ids.h"

#include <string_view>
#include <vector>

#include "foundation/documents/document_element.h"
#include "foundation/documents/schema.h"
#include "foundation/files/file_names.h"

namespace vessaro {

namespace {

// A Topic or TopicEx element, by its upper-cased name. A typed element's
// name is its type's, compared in place: the walk asks every element of the
// document, and a copy of each name cost more than the rest of it.
bool IsTopicOrTopicEx(const TSGML_element& element) {
    const TSGML_DTD_Element* type = element.GetDTDElement();
    if (!type) {
        const std::string kind = element.GetUpperCaseName();
        return kind == "TOPIC" || kind == "TOPICEX";
    }
    const std::string_view kind = type->UpperName;
    return kind == std::string_view("TOPIC") || kind == std::string_view("TOPICEX");
}

}  // namespace

void AssignAutoTopicIDs(const std::string& fileName, TSGML_element& root) {
    if (!root.GetDTDElement()) return;
    const std::string prefix = "idh_" + ExtractFileNameOnly(fileName) + "_auto_";
    int counter = 0;
    // Depth first in document order, with a stack of our own.
    std::vector<std::pair<TSGML_element*, int>> pending{{&root, 0}};
    while (!pending.empty()) {
        auto& [parent, next] = pending.back();
        if (next >= parent->GetSubItemCount()) {
            pending.pop_back();
            continue;
        }
        // The node's kind says what it is: a cast asking the type system costs
        // more than the rest of the walk.
        TSGML_Item* item = parent->GetSubItem(next++);
        if (item->GetKind() != kNodeElement) continue;
        auto* element = static_cast<TSGML_element*>(item);
        if (IsTopicOrTopicEx(*element) && element->GetAttributeValue("ID").empty())
            element->SetAttributeValue("ID", prefix + std::to_string(++counter));
        if (element->HasSubItems()) pending.emplace_back(element, 0);
    }
}

}  // namespace vessaro
