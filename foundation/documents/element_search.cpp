// Searching and iterating the descendants of a document-tree element.

#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "foundation/documents/document_element.h"
#include "foundation/documents/schema.h"
#include "foundation/logging/logger.h"

namespace vessaro {

namespace {

// Depth-first in document order; depth 0 or less has no limit.
void CollectOfType(const TSGML_element& element, const TSGML_DTD_Element* type, const std::string& attributeName,
                   TStringList& list, int depth, int& added) {
    // A null type matches elements that have no type, so callers resolve the type before starting
    // the walk.
    for (int i = 0; i < element.GetSubItemCount(); ++i) {
        auto* child = dynamic_cast<TSGML_element*>(element.GetSubItem(i));
        if (!child) continue;
        if (child->GetDTDElement() == type) {
            // Pairs the attribute's value with the element it came from. An element without the
            // attribute is still listed, under an empty string, so the count equals the number of
            // matching elements.
            list.Add(child->GetAttributeValueNoDefault(attributeName), child);
            ++added;
        }
        // Matching elements are searched too, so nested matches follow their ancestor in the list.
        // Depth 1 stops here, 3 passes on 2, and 0 passes on 0, which keeps the walk unlimited.
        if (depth != 1) CollectOfType(*child, type, attributeName, list, depth > 1 ? depth - 1 : 0, added);
    }
}

}  // namespace

// Tests a child, then its whole subtree, then the next sibling, so a grandchild under the first
// child is found before a matching second child. Depth 1 covers the direct children and 2 adds the
// grandchildren. Unlike CollectOfType, a depth of 0 finds nothing.
TSGML_element* TSGML_element::FindSubElementIn(const std::function<bool(const TSGML_element&)>& matches,
                                               int depth) const {
    if (depth <= 0) return nullptr;
    for (const auto& node : subItems_) {
        auto* child = dynamic_cast<TSGML_element*>(node.get());
        if (!child) continue;
        if (matches(*child)) return child;
        if (TSGML_element* found = child->FindSubElementIn(matches, depth - 1)) return found;
    }
    return nullptr;
}

TSGML_element* TSGML_element::FindSubElement(const std::string& name, int depth) const {
    return FindSubElementIn([&](const TSGML_element& element) { return EqualText(element.GetName(), name); }, depth);
}

// Types are compared by address, so the definition must come from the same schema object as the
// elements' own types.
TSGML_element* TSGML_element::FindSubElementByType(const TSGML_DTD_Element* type, int depth) const {
    return FindSubElementIn([type](const TSGML_element& element) { return element.GetDTDElement() == type; }, depth);
}

TSGML_element* TSGML_element::FindFirstSpecificSubElementEx(const std::string& typeName,
                                                            const std::string& attributeName, const std::string& value,
                                                            int depth) const {
    const TSGML_DTD* schema = GetDTD();
    // The type name can be resolved just through a schema, so the element must belong to one.
    QS_ASSERT(schema, "L1SGMLUtilities");
    const TSGML_DTD_Element* type = schema->FindElementType(typeName);
    if (!type)
        Logger().LogDevWarning(
            "TSGML_Element.FindFirstSpecificSubElementEx: DTDElementOfElementToFind of: " + typeName + " = nil");
    return FindFirstSpecificSubElement(type, attributeName, value, depth);
}

// Type and attribute value must both match on the same element. Schema defaults do not count, and
// an absent attribute is compared as an empty string. A depth below 1 is raised to 1, so 0 still
// searches the direct children here, whereas FindSubElement finds nothing with it.
TSGML_element* TSGML_element::FindFirstSpecificSubElement(const TSGML_DTD_Element* type,
                                                          const std::string& attributeName, const std::string& value,
                                                          int depth) const {
    return FindSubElementIn(
        [&](const TSGML_element& element) {
            return element.GetDTDElement() == type &&
                   EqualText(element.GetAttributeValueNoDefault(attributeName), value);
        },
        depth < 1 ? 1 : depth);
}

// The caller becomes the owner of the element, which leaves the tree. Null means that no element
// matched, and the tree is then unchanged.
std::unique_ptr<TSGML_element> TSGML_element::ExtractSubElement(const std::string& name, int depth) {
    TSGML_element* found = FindSubElement(name, depth);
    return found ? found->DetachFromParent() : nullptr;
}

void TSGML_element::IterateSubElementsNamed(const std::string& name, const TElementCallback& callback) const {
    bool goOn = true;
    // The index and the size are read afresh on every pass, so a callback may append children and
    // they are visited too. If it removes the current child, the next one moves into its place and
    // is passed over.
    for (std::size_t i = 0; i < subItems_.size() && goOn; ++i)
        if (auto* child = dynamic_cast<TSGML_element*>(subItems_[i].get()); child && EqualText(child->GetName(), name))
            callback(child, goOn);
}

// Returns the number of nodes visited, including the one whose callback stopped the walk and nodes
// of kinds that neither callback receives. If the third of five nodes clears goOn, the result is
// 3. The loop holds iterators into the child list, so callbacks must not add or remove children of
// this element.
int TSGML_element::IterateSubItems(const TElementCallback& onElement, const TTextCallback& onText) const {
    bool goOn = true;
    int visited = 0;
    for (const auto& node : subItems_) {
        ++visited;
        if (auto* element = dynamic_cast<TSGML_element*>(node.get())) {
            if (onElement) onElement(element, goOn);
        } else if (auto* data = dynamic_cast<TSGML_Data*>(node.get())) {
            if (onText) onText(data, goOn);
        }
        if (!goOn) break;
    }
    return visited;
}

// Adds to whatever the list already holds and returns the number of new entries, not the size of
// the list.
int TSGML_element::ListAttributeValueOfSubElementsToStrings(const std::string& typeName,
                                                            const std::string& attributeName, TStringList& list,
                                                            int depth) const {
    const TSGML_DTD* schema = GetDTD();
    CheckAssigned(schema,
                  "TSGML_Element.ListAttributeValueOfSubElementsToStrings: \r\n\r\n"
                  "fStartTag.fDTDElement.DTD should not be nil!");
    const TSGML_DTD_Element* type = schema->FindElementType(typeName);
    CheckAssigned(type, "TSGML_Element.ListAttributeValueOfSubElementsToStrings:\r\n\r\nAn element named: " + typeName +
                            " is not registrered in the DTD named: " + schema->Name);
    int added = 0;
    // Negative depths become 0, which CollectOfType takes as no limit.
    CollectOfType(*this, type, attributeName, list, depth > 0 ? depth : 0, added);
    return added;
}

}  // namespace vessaro
