/*
 * Reads named element sets from a schema tree and flattens each into a sorted list of element
 * names plus a wildcard. The constructor does all the work: it collects the definitions, sorts
 * them by set name and then resolves each one. Resolving follows references to other sets
 * recursively, so a set is merged from sets that were themselves resolved first. The sort has to
 * come before resolving, because references are found by binary search. Afterwards the getters
 * only look up finished results.
 */
#include "foundation/documents/schema_element_sets.h"

#include <algorithm>
#include <initializer_list>

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/documents/document_element.h"
#include "foundation/documents/schema.h"
#include "foundation/logging/logger.h"

namespace vessaro {

namespace {

template <class Visit>
void ForEachSetChild(const TSGML_element& element, Visit visit) {
    for (int i = 0; i < element.GetSubItemCount(); ++i)
        if (const auto* child = dynamic_cast<const TSGML_element*>(element.GetSubItem(i))) visit(*child);
}

bool IsSetDefinition(const TSGML_element& element) { return element.GetUpperCaseName() == "ELEMENTSETDEF"; }

// Only records the references; Resolve merges them. Children of other kinds are ignored. If there
// are several "Any" children the last one counts, and one whose namespace is missing or not
// recognised means kWildcardAny.
std::unique_ptr<TPrivate_ElementSetDef> ReadSetDefinition(const TSGML_element& definition) {
    auto set = std::make_unique<TPrivate_ElementSetDef>();
    set->name = definition.GetAttributeValue("Name");
    ForEachSetChild(definition, [&](const TSGML_element& child) {
        const std::string kind = child.GetUpperCaseName();
        if (kind == "INCLUDESET")
            set->includedSets.Add(child.GetAttributeValue("Name"));
        else if (kind == "EXCLUDESET")
            set->excludedSets.Add(child.GetAttributeValue("Name"));
        else if (kind == "INCLUDEELEMENT")
            set->includedElements.Add(child.GetAttributeValue("Name"));
        else if (kind == "EXCLUDEELEMENT")
            set->excludedElements.Add(child.GetAttributeValue("Name"));
        else if (kind == "ANY")
            set->wildcard = ParseNamespaceWildcard(child.GetAttributeValue("namespace"), kWildcardAny);
    });
    return set;
}

// A copy: a set may include or exclude itself.
std::vector<std::string> SetNamesCopy(const TStringList& list) { return {list.begin(), list.end()}; }

void AddSetName(TStringList& target, const std::string& name) {
    if (target.IndexOf(name) < 0) target.Add(name);
}

void RemoveSetName(TStringList& target, const std::string& name) {
    if (const int index = target.IndexOf(name); index >= 0) target.Delete(index);
}

void WarnUndefined(const std::string& name, const TPrivate_ElementSetDef& set) {
    Logger().LogUserWarning("Undefined ElementSet: " + name + " referenced in definition of ElementSet: " + set.name);
}

// Must order names just as Find compares them, ignoring case, or the binary search would miss
// sets.
bool SetNameLess(const std::unique_ptr<TPrivate_ElementSetDef>& a, const std::unique_ptr<TPrivate_ElementSetDef>& b) {
    return AnsiCompareText(a->name, b->name) < 0;
}

}  // namespace

TqsSchemaElementSets::TqsSchemaElementSets(const TSGML_element* root) {
    if (!root) return;
    ForEachSetChild(*root, [&](const TSGML_element& child) {
        if (IsSetDefinition(child)) sets_.push_back(ReadSetDefinition(child));
        // Definitions are picked up at two levels, directly under the root and one level below;
        // deeper ones are not read.
        ForEachSetChild(child, [&](const TSGML_element& grandchild) {
            if (IsSetDefinition(grandchild)) sets_.push_back(ReadSetDefinition(grandchild));
        });
    });
    // Stable, so sets of equal name keep their document order and Find returns the first of them.
    std::stable_sort(sets_.begin(), sets_.end(), SetNameLess);
    for (const auto& set : sets_) Resolve(*set, 1);
}

TPrivate_ElementSetDef* TqsSchemaElementSets::Find(const std::string& setName) const {
    const auto found =
        std::lower_bound(sets_.begin(), sets_.end(), setName, [](const auto& set, const std::string& name) {
            return AnsiCompareText(set->name, name) < 0;
        });
    return found != sets_.end() && AnsiCompareText((*found)->name, setName) == 0 ? found->get() : nullptr;
}

void TqsSchemaElementSets::Resolve(TPrivate_ElementSetDef& set, int depth) {
    if (depth > kMaximumDepth)
        throw Exception("Probably recursion in the ElementSetDefs in schema, schema not loaded!");
    if (set.resolved) return;
    // Marked before the recursion, so a set that is reached again through a cycle returns at once
    // and contributes the elements it has so far.
    set.resolved = true;
    // Excluded sets are resolved too, since their final elements are needed for the removal.
    // Undefined names are passed over here and reported below.
    for (const TStringList* names : {&set.includedSets, &set.excludedSets})
        for (const std::string& name : *names)
            if (TPrivate_ElementSetDef* other = Find(name)) Resolve(*other, depth + 1);

    // The order of the four steps decides conflicts. Take an included set {A, B}, an excluded set
    // {B}, an included element B and an excluded element A: the list goes {A, B}, {A}, {A, B},
    // {B}. So a single included element survives an excluded set, and a single excluded element
    // always goes.
    for (const std::string& name : set.includedSets) {
        const TPrivate_ElementSetDef* other = Find(name);
        if (!other) {
            WarnUndefined(name, set);
            continue;
        }
        // The set's own wildcard wins, then the first one found among the included sets. Excluded
        // sets do not affect it.
        if (set.wildcard == kWildcardNone) set.wildcard = other->wildcard;
        for (const std::string& element : SetNamesCopy(other->elements)) AddSetName(set.elements, element);
    }
    for (const std::string& name : set.excludedSets) {
        const TPrivate_ElementSetDef* other = Find(name);
        if (!other) {
            WarnUndefined(name, set);
            continue;
        }
        for (const std::string& element : SetNamesCopy(other->elements)) RemoveSetName(set.elements, element);
    }
    for (const std::string& element : set.includedElements) AddSetName(set.elements, element);
    set.elements.Sort();
    for (const std::string& element : set.excludedElements) RemoveSetName(set.elements, element);
}

// The list belongs to this object, so callers must not free it. An unknown name gives nullptr, a
// known set without elements an empty list.
const TStringList* TqsSchemaElementSets::GetElementSet(const std::string& setName) {
    const TPrivate_ElementSetDef* set = Find(setName);
    return set ? &set->elements : nullptr;
}

// The default is for unknown sets only; a known set without a wildcard returns kWildcardNone.
std::uint8_t TqsSchemaElementSets::GetElementSetWildcard(const std::string& setName, std::uint8_t defaultValue) {
    const TPrivate_ElementSetDef* set = Find(setName);
    return set ? set->wildcard : defaultValue;
}

}  // namespace vessaro
