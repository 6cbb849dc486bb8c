// Element types of a schema.

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/base/owned_lists.h"
#include "foundation/documents/document_element.h"
#include "foundation/documents/schema.h"
#include "foundation/logging/logger.h"

namespace vessaro {

namespace {

const char* const kUnit = "L1SGML_DTD";

// The cast keeps bytes from 128 up, such as those of UTF-8 letters, out of the range; where char
// is signed they would be negative and count as blank.
bool IsControlOrBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

// Only the ends are trimmed: a tab, "a b" and a line feed give "a b". For text of blanks alone the
// first loop runs up to last, so the result is empty.
std::string TrimControlsAndBlanks(const std::string& text) {
    std::size_t first = 0, last = text.size();
    while (first < last && IsControlOrBlank(text[first])) ++first;
    while (last > first && IsControlOrBlank(text[last - 1])) --last;
    return text.substr(first, last - first);
}

bool ContainsName(const TStringList& list, const std::string& name) { return list.IndexOf(name) >= 0; }

// Sub-items that are not elements fail the cast and are skipped; nullptr means there is no child
// element at all.
const TSGML_element* FirstChildElement(const TSGML_element& element) {
    for (int i = 0; i < element.GetSubItemCount(); ++i)
        if (const auto* child = dynamic_cast<const TSGML_element*>(element.GetSubItem(i))) return child;
    return nullptr;
}

}  // namespace

TSGML_DTD_ElementAttribute::TSGML_DTD_ElementAttribute(std::string name, bool isFreeText, std::uint8_t state,
                                                       std::string defaultValue)
    : Name(std::move(name)), IsFreeText(isFreeText ? 1 : 0), State(state), DefaultValue(std::move(defaultValue)) {}

TSGML_DTD_Element::TSGML_DTD_Element(TSGML_DTD* schema, const std::string& name) : DTD(schema) { SetName(name); }

TSGML_DTD_Element::TSGML_DTD_Element(TSGML_DTD* schema, const std::string& name, std::uint8_t blocksImplicitEnd,
                                     std::uint8_t contentKind)
    : TSGML_DTD_Element(schema, name) {
    BlocksImplicitEnd = blocksImplicitEnd;
    ContentKind = contentKind;
    // Only CDATA needs a call. The other kinds, empty ones included, keep the field initialisers,
    // which are already (0, 0, 0).
    if (contentKind == kContentCData) SetWhitespacePreformatted();
}

TSGML_DTD_Element::~TSGML_DTD_Element() {
    // The list holds plain object pointers, so the definitions must be freed here, before the
    // unique_ptr drops the list. AttributeHash points at the same objects and owns none of them.
    if (AttributeDefs) FreeObjectsAndClearStrings(AttributeDefs.get());
}

// Rename through this method, since assigning Name alone would leave the three derived names
// stale. LocalName is cut at the first colon: "a:b:c" gives "b:c", and "a:" gives an empty string.
void TSGML_DTD_Element::SetName(const std::string& name) {
    Name = name;
    UpperName = AnsiUpperCase(name);
    LowerName = AnsiLowerCase(name);
    const std::size_t colon = name.find(':');
    LocalName = colon == std::string::npos ? name : name.substr(colon + 1);
}

TSGML_DTD_ElementAttribute* TSGML_DTD_Element::AddAttributeDef(const std::string& name, bool isFreeText,
                                                               std::uint8_t state, const std::string& defaultValue) {
    auto* definition = new TSGML_DTD_ElementAttribute(name, isFreeText, state, defaultValue);
    AddAttributeDefObject(definition);
    return definition;
}

TSGML_DTD_ElementAttribute* TSGML_DTD_Element::AddEnumeratedAttributeDef(const std::string& name,
                                                                         const std::vector<std::string>& values,
                                                                         std::uint8_t state,
                                                                         const std::string& defaultValue) {
    // Not free text, hence the Values list. The element type owns the definition once it is added;
    // the returned pointer is only borrowed.
    auto* definition = new TSGML_DTD_ElementAttribute(name, false, state, defaultValue);
    definition->Values = std::make_unique<TStringList>();
    for (const std::string& value : values) definition->Values->Add(value);
    AddAttributeDefObject(definition);
    return definition;
}

// Appends to the list, which stays in call order until Finish sorts it, and registers the
// upper-case name in the hash. emplace keeps an existing entry, so of two definitions whose names
// differ only in case, FindAttributeDefByUpperName returns the one added first. List and hash are
// created together, so where one exists the other does too.
void TSGML_DTD_Element::AddAttributeDefObject(TSGML_DTD_ElementAttribute* definition) {
    QS_ASSERT(definition, kUnit);
    if (!AttributeDefs) {
        AttributeDefs = std::make_unique<TStringList>();
        AttributeHash = std::make_unique<std::unordered_map<std::string, TSGML_DTD_ElementAttribute*>>();
    }
    AttributeDefs->Add(definition->Name, definition);
    AttributeHash->emplace(AnsiUpperCase(definition->Name), definition);
    // A NameAttribute that is already set is kept. Otherwise an attribute called "Name" in any
    // case sets it, in this fixed spelling.
    if (NameAttribute.empty() && AnsiSameText(definition->Name, "Name")) NameAttribute = "Name";
}

TSGML_DTD_ElementAttribute* TSGML_DTD_Element::FindAttributeDef(const std::string& name) const {
    if (!AttributeDefs) return nullptr;
    int index = 0;
    if (!AttributeDefs->Find(name, index)) return nullptr;
    return static_cast<TSGML_DTD_ElementAttribute*>(AttributeDefs->Objects(index));
}

// Uses the hash, so it also answers while the definitions are unsorted. The key must already be in
// ANSI upper case: "Title" finds nothing where "TITLE" would.
TSGML_DTD_ElementAttribute* TSGML_DTD_Element::FindAttributeDefByUpperName(const std::string& upperName) const {
    if (!AttributeDefs) return nullptr;
    QS_ASSERT(AttributeHash, kUnit);
    const auto found = AttributeHash->find(upperName);
    return found == AttributeHash->end() ? nullptr : found->second;
}

TSGML_DTD_ElementAttribute* TSGML_DTD_Element::GetAttributeDef(int index) const {
    if (index < 0 || index >= GetAttributeDefCount()) return nullptr;
    return static_cast<TSGML_DTD_ElementAttribute*>(AttributeDefs->Objects(index));
}

// Call this before Finish, which computes the allowed bits that AcceptsType reads; a later change
// of the list does not reach them.
void TSGML_DTD_Element::SetAllowedSubElementsEx(const std::vector<std::string>& names, bool addCommon) {
    AllowedSubElements = std::make_unique<TStringList>();
    for (const std::string& name : names) AllowedSubElements->Add(name);
    // The common names are read at the moment of the call, so the schema must have them by then.
    // Names already listed are not added twice.
    if (addCommon && DTD && DTD->CommonSubElements)
        for (int i = 0; i < DTD->CommonSubElements->Count(); ++i)
            if (!ContainsName(*AllowedSubElements, (*DTD->CommonSubElements)[i]))
                AllowedSubElements->Add((*DTD->CommonSubElements)[i]);
    // IsAllowedName and RemoveAllowedSubElements look names up with Find, which needs sorted
    // order.
    AllowedSubElements->Sort();
}

void TSGML_DTD_Element::AddAllowedSubElements(const std::vector<std::string>& names) {
    if (!AllowedSubElements) {
        SetAllowedSubElementsEx(names, false);
        return;
    }
    // Each name goes in before the next is checked, so a name repeated in the argument is added
    // once.
    for (const std::string& name : names)
        if (!ContainsName(*AllowedSubElements, name)) AllowedSubElements->Add(name);
    AllowedSubElements->Sort();
}

void TSGML_DTD_Element::RemoveAllowedSubElements(const std::vector<std::string>& names) {
    if (!AllowedSubElements) return;
    for (const std::string& name : names) {
        int index = 0;
        // Deleting leaves the rest in order, so no new Sort is needed. Names not in the list are
        // ignored.
        if (AllowedSubElements->Find(name, index)) AllowedSubElements->Delete(index);
    }
}

bool TSGML_DTD_Element::IsAllowedName(const std::string& name) const {
    int index = 0;
    return AllowedSubElements && AllowedSubElements->Find(name, index);
}

void TSGML_DTD_Element::AddUnlistedSubElements(const std::vector<std::string>& names) {
    for (const std::string& name : names) UnlistedSubElements.Add(name);
    UnlistedSubElements.Sort();
}

bool TSGML_DTD_Element::IsUnlisted(const TSGML_DTD_Element* type) const {
    QS_ASSERT(type, kUnit);
    const int count = UnlistedSubElements.Count();
    if (count == 0) return false;
    // Longer lists are searched by name, which relies on the Sort in AddUnlistedSubElements. Lists
    // of up to five entries are compared by resolved type instead; Finish sets those objects, so
    // before it a short list matches nothing.
    if (count > 5) {
        int index = 0;
        return UnlistedSubElements.Find(type->Name, index);
    }
    for (int i = 0; i < count; ++i)
        if (UnlistedSubElements.Objects(i) == type) return true;
    return false;
}

void TSGML_DTD_Element::AddDisplayNameAttRef(const std::string& name) { DisplayNames.push_back({name, 1, nullptr}); }

// The type stays nil until Finish looks the name up, because the element type may not be defined
// yet.
void TSGML_DTD_Element::AddDisplayNameElementRef(const std::string& name) {
    DisplayNames.push_back({name, 0, nullptr});
}

// Tries the rules in the order they were added. An attribute rule with an empty value passes on to
// the next rule; if no rule applies, the result is empty.
std::string TSGML_DTD_Element::GetDisplayNameOf(const TSGML_element& element) const {
    for (const TSGML_DisplayName& rule : DisplayNames) {
        if (rule.IsAttributeRef) {
            std::string value = element.GetAttributeValue(rule.Name);
            if (!value.empty()) return value;
            continue;
        }
        // Only the very first child element counts: with a rule for "title" and the children
        // "para", "title", the rule does not match. Once the type matches, its trimmed text is
        // returned even if empty.
        const TSGML_element* first = FirstChildElement(element);
        if (first && rule.ElementType && first->GetDTDElement() == rule.ElementType)
            return TrimControlsAndBlanks(first->GetSubElementXMLText());
    }
    return {};
}

// The allowed list comes before the wildcard, so under "##other" a listed name is accepted even
// though the schema defines it.
bool TSGML_DTD_Element::AcceptsName(const std::string& name) const {
    if (IsAllowedName(name)) return true;
    switch (NamespaceWildcard) {
        case kWildcardAny:
            return true;
        case kWildcardOther:
            return DTD->FindElementType(name) == nullptr;
        case kWildcardLocal:
            return DTD->FindElementType(name) != nullptr;
        default:
            return false;
    }
}

bool TSGML_DTD_Element::AcceptsType(const TSGML_DTD_Element* type) const {
    QS_ASSERT(type, kUnit);
    // Indexes number the types of one schema only.
    if (type->Index >= 0 && static_cast<std::size_t>(type->Index) < AllowedBits.size() && type->DTD == DTD &&
        AllowedBits[static_cast<std::size_t>(type->Index)])
        return true;
    // Here the owning schema decides, where AcceptsName has to look the name up. Before Finish the
    // bits are empty, so the wildcard alone gives the answer.
    switch (NamespaceWildcard) {
        case kWildcardAny:
            return true;
        case kWildcardOther:
            return type->DTD != DTD;
        case kWildcardLocal:
            return type->DTD == DTD;
        default:
            return false;
    }
}

void TSGML_DTD_Element::SetWhitespaceModes(std::uint8_t edgeMode, std::uint8_t preserve, std::uint8_t isBlock) {
    EdgeWhitespaceMode = edgeMode;
    PreserveWhitespace = preserve;
    IsBlock = isBlock;
}

// Needs every type of the schema to be added, sorted and numbered first: names are resolved
// through the schema, and each Index is used as a position in AllowedBits, so it must lie between
// 0 and the type count minus 1.
void TSGML_DTD_Element::Finish() {
    if (AttributeDefs) AttributeDefs->Sort();
    if (DisplayNames.empty()) {
        // Defaults, used only when the type has no rules of its own. Title is added first, so it
        // wins over Name when both have a value.
        if (FindAttributeDefByUpperName("TITLE")) AddDisplayNameAttRef("Title");
        if (FindAttributeDefByUpperName("NAME")) AddDisplayNameAttRef("Name");
    }
    for (TSGML_DisplayName& rule : DisplayNames) {
        if (rule.IsAttributeRef) continue;
        rule.ElementType = DTD->FindElementType(rule.Name);
        // Not fatal: the rule keeps a nil type and GetDisplayNameOf passes over it.
        if (!rule.ElementType)
            Logger().LogUserWarning("Unable to find DTD Element with name: " + rule.Name + " in DTD: " + DTD->Name);
    }
    CanContainText = ContentKind == kContentMixed || ContentKind == kContentTextOnly || ContentKind == kContentCData ||
                     ContentKind == kContentAny;
    AllowedBits.assign(static_cast<std::size_t>(DTD->GetElementTypeCount()), false);
    for (int i = 0; i < DTD->GetElementTypeCount(); ++i) {
        const TSGML_DTD_Element* type = DTD->GetElementType(i);
        // Works from the names, so it does not depend on the objects resolved below. With three
        // types of which only number 2 is listed, the bits are 0, 0, 1.
        AllowedBits[static_cast<std::size_t>(type->Index)] = IsAllowedName(type->Name);
    }
    // A name the schema does not define gets a nil object but stays listed, so IsAllowedName still
    // accepts it.
    if (AllowedSubElements)
        for (int i = 0; i < AllowedSubElements->Count(); ++i)
            AllowedSubElements->SetObject(i, DTD->FindElementType((*AllowedSubElements)[i]));
    for (int i = 0; i < UnlistedSubElements.Count(); ++i)
        UnlistedSubElements.SetObject(i, DTD->FindElementType(UnlistedSubElements[i]));
}

}  // namespace vessaro
