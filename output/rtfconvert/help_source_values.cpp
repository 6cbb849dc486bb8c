/*
 * Reads attributes and text out of parsed elements for the converter, holding no state of its own.
 * Attributes are read either as written or with the schema's default behind them. The text
 * functions walk the child items and choose the cast by node kind, so a kind without a branch is
 * skipped.
 */
#include "output/rtfconvert/help_source_values.h"

#include "foundation/documents/document_element.h"

namespace vessaro {

std::string GivenValue(const TSGML_element& element, const std::string& name) {
    return element.GetAttributeValueNoDefaultQuiet(name);
}

std::string ValueOrDefault(const TSGML_element& element, const std::string& name) {
    // An attribute written as empty counts as specified: ID="" returns the empty text, not the
    // default.
    if (const TSGML_Attribute* attribute = element.FindSpecifiedAttributeQuiet(name)) return attribute->GetValue();
    return element.GetDefaultAttributeValue(name);
}

bool IsGiven(const TSGML_element& element, const std::string& name) {
    return element.FindSpecifiedAttributeQuiet(name) != nullptr;
}

std::string FirstCharacterData(const TSGML_element& element) {
    for (int i = 0; i < element.GetSubItemCount(); ++i) {
        const TSGML_Item* node = element.GetSubItem(i);
        // The cast is valid only for these two kinds, so the test must come first.
        if (node->GetKind() == kNodeText || node->GetKind() == kNodeCDataSection)
            return static_cast<const TSGML_NonElementItem*>(node)->Text;
    }
    return {};
}

std::string TextBelow(const TSGML_element& element) {
    std::string text;
    for (int i = 0; i < element.GetSubItemCount(); ++i) {
        const TSGML_Item* node = element.GetSubItem(i);
        switch (node->GetKind()) {
            // Recursion keeps nested text in its place: "a<em>b</em>c" gives abc.
            case kNodeElement: text += TextBelow(*static_cast<const TSGML_element*>(node)); break;
            case kNodeText:
            case kNodeCDataSection: text += static_cast<const TSGML_NonElementItem*>(node)->Text; break;
            case kNodeEntityReference:
                text += static_cast<const TSGML_EntityReference*>(node)->GetExpansion();
                break;
            case kNodeCharacterReference:
                text += static_cast<const TSGML_CharacterReference*>(node)->GetCharacterText();
                break;
            default: break;
        }
    }
    return text;
}

// Looks at direct children only, not deeper ones.
TSGML_element* FirstChildElement(const TSGML_element& element, const std::string& name) {
    for (int i = 0; i < element.GetSubItemCount(); ++i) {
        TSGML_Item* node = element.GetSubItem(i);
        if (node->GetKind() != kNodeElement) continue;
        auto* child = static_cast<TSGML_element*>(node);
        if (child->IsNamed(name)) return child;
    }
    return nullptr;
}

}  // namespace vessaro
