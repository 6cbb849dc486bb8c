#include "foundation/documents/schema_element_sets.h"

#include "foundation/documents/document_element.h"
#include "foundation/documents/schema.h"

namespace vessaro {

namespace {

void AddNames(TStringList& target, const TStringList& names) {
    for (int i = 0; i < names.Count(); ++i)
        if (target.IndexOf(names[i]) < 0) target.Add(names[i]);
}

void RemoveNames(TStringList& target, const TStringList& names) {
    for (int i = 0; i < names.Count(); ++i)
        if (const int index = target.IndexOf(names[i]); index >= 0) target.Delete(index);
}

}  // namespace

TqsSchemaElementSets::TqsSchemaElementSets(const TSGML_element* setDefs) {
    if (!setDefs) return;
    for (int i = 0; i < setDefs->GetSubItemCount(); ++i) {
        const auto* child = dynamic_cast<const TSGML_element*>(setDefs->GetSubItem(i));
        if (!child || child->GetUpperCaseName() != "ELEMENTSETDEF") continue;
        // The first definition of a name counts.
        Set& set = sets_[child->GetAttributeValue("Name")];
        if (!set.definition) set.definition = child;
    }
}

TqsSchemaElementSets::Set* TqsSchemaElementSets::Resolve(const std::string& setName) {
    const auto found = sets_.find(setName);
    if (found == sets_.end()) return nullptr;
    Set& set = found->second;
    if (set.resolved || set.resolving) return &set;
    set.resolving = true;
    const TSGML_element& definition = *set.definition;
    for (int i = 0; i < definition.GetSubItemCount(); ++i) {
        const auto* child = dynamic_cast<const TSGML_element*>(definition.GetSubItem(i));
        if (!child) continue;
        const std::string kind = child->GetUpperCaseName();
        if (kind == "INCLUDEELEMENT") {
            const std::string name = child->GetAttributeValue("Name");
            if (set.names.IndexOf(name) < 0) set.names.Add(name);
        } else if (kind == "EXCLUDEELEMENT") {
            if (const int index = set.names.IndexOf(child->GetAttributeValue("Name")); index >= 0)
                set.names.Delete(index);
        } else if (kind == "INCLUDESET" || kind == "EXCLUDESET") {
            const Set* other = Resolve(child->GetAttributeValue("Name"));
            if (!other || other == &set) continue;
            if (kind == "INCLUDESET")
                AddNames(set.names, other->names);
            else
                RemoveNames(set.names, other->names);
        } else if (kind == "ANY") {
            set.wildcard = ParseNamespaceWildcard(child->GetAttributeValue("namespace"), kWildcardAny);
        }
    }
    set.resolving = false;
    set.resolved = true;
    return &set;
}

const TStringList* TqsSchemaElementSets::GetSetElementNames(const std::string& setName) {
    const Set* set = Resolve(setName);
    return set ? &set->names : nullptr;
}

std::uint8_t TqsSchemaElementSets::GetSetWildcard(const std::string& setName, std::uint8_t defaultValue) {
    const Set* set = Resolve(setName);
    return set ? set->wildcard : defaultValue;
}

}  // namespace vessaro
