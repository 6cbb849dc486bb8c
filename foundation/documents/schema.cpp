/*
 * Builds a schema from element types, makes it searchable and ties it to the interned names that
 * parsing yields. Types are added first; Prepare then adds the root type, sorts, numbers and
 * finishes the types, and interns their names. Schema and interned names point at each other: the
 * schema holds the names, and their user data leads back to the schema, its types and attribute
 * definitions until the destructor clears it. A separate list finds schemas by name and sorts
 * itself when needed.
 */
#include "foundation/documents/schema.h"

#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/base/owned_lists.h"
#include "foundation/files/file_io.h"
#include "foundation/files/files.h"

namespace vessaro {

namespace {
const char* const kUnit = "L1SGML_DTD";
}  // namespace

TSGML_DTD::TSGML_DTD(std::string name) : Name(std::move(name)), CommonSubElements(std::make_unique<TStringList>()) {}

// The types are freed last because the loop still reads them and their attribute definitions. User
// data is cleared only where it still points to this schema or type, so another owner's pointer
// survives.
TSGML_DTD::~TSGML_DTD() {
    // The registry outlives the schema: leave no pointers to freed types behind.
    if (Namespace && Namespace->GetUserData() == this) Namespace->SetUserData(nullptr);
    for (int i = 0; i < ElementTypes.Count(); ++i) {
        const auto* type = static_cast<TSGML_DTD_Element*>(ElementTypes.Objects(i));
        // A schema destroyed before Prepare has types without interned names; they are skipped
        // here along with their attributes.
        if (!type->InternedName || type->InternedName->GetUserData() != type) continue;
        type->InternedName->SetUserData(nullptr);
        for (int a = 0; a < type->GetAttributeDefCount(); ++a)
            if (const TSGML_DTD_ElementAttribute* definition = type->GetAttributeDef(a); definition->InternedName)
                definition->InternedName->SetUserData(nullptr);
    }
    FreeObjectsAndClearStrings(&ElementTypes);
}

// The schema owns the new type, and the returned pointer is for further set-up before Prepare.
TSGML_DTD_Element* TSGML_DTD::AddElementType(const std::string& name, std::uint8_t blocksImplicitEnd,
                                             std::uint8_t contentKind) {
    auto* type = new TSGML_DTD_Element(this, name, blocksImplicitEnd, contentKind);
    AddElementTypeObject(type);
    return type;
}

TSGML_DTD_Element* TSGML_DTD::AddFormattedElementType(const std::string& name, std::uint8_t blocksImplicitEnd,
                                                      std::uint8_t contentKind, std::uint8_t breakBeforeStartTag,
                                                      std::uint8_t breakAfterStartTag, std::uint8_t breakBeforeEndTag,
                                                      std::uint8_t breakAfterEndTag) {
    TSGML_DTD_Element* type = AddElementType(name, blocksImplicitEnd, contentKind);
    type->BreakBeforeStartTag = breakBeforeStartTag;
    type->BreakAfterStartTag = breakAfterStartTag;
    type->BreakBeforeEndTag = breakBeforeEndTag;
    type->BreakAfterEndTag = breakAfterEndTag;
    return type;
}

// Ownership passes to the schema, whose destructor frees the objects in this list. The name given
// here is the sort and search key, so it must be final by now.
void TSGML_DTD::AddElementTypeObject(TSGML_DTD_Element* type) {
    QS_ASSERT(type, kUnit);
    ElementTypes.Add(type->Name, type);
}

// The order matters: the root type must exist before sorting to get an index and an interned name
// like the others, and all indexes are set before the first Finish runs. A type added afterwards
// has none of this. Preparing a second time fails the assertion in InternNames, which expects an
// empty namespace.
void TSGML_DTD::Prepare() {
    if (!RootElementType) CreateRootElementType();
    ElementTypes.Sort();
    for (int i = 0; i < ElementTypes.Count(); ++i) GetElementType(i)->Index = i;
    for (int i = 0; i < ElementTypes.Count(); ++i) GetElementType(i)->Finish();
    UpperNameHash.clear();
    for (int i = 0; i < ElementTypes.Count(); ++i) {
        TSGML_DTD_Element* type = GetElementType(i);
        // If two types share an upper-case name, emplace keeps the one that sorts first.
        UpperNameHash.emplace(type->UpperName, type);
    }
    InternNames();
}

// For a schema named "book" the artificial root is "book (Root Element)". Candidates are collected
// before it is added, so it cannot become a candidate for its own content.
void TSGML_DTD::CreateRootElementType() {
    const std::string rootName = Name + " (Root Element)";
    QS_ASSERT(ElementTypes.IndexOf(rootName) < 0, kUnit);
    std::vector<std::string> candidates;
    for (int i = 0; i < ElementTypes.Count(); ++i)
        if (GetElementType(i)->IsRootCandidate) candidates.push_back(GetElementType(i)->Name);
    RootElementType = AddElementType(rootName, 1, kContentElementChoice);
    RootElementType->SetAllowedSubElementsEx(candidates, false);
    // The element named like the schema is allowed under the root even if it is not marked as a
    // candidate; the test avoids listing it twice.
    if (!RootElementType->IsAllowedName(Name)) RootElementType->AddAllowedSubElements({Name});
}

// The look-up is exact, so schemas whose names differ only in case get separate namespaces.
// Because the namespace starts empty and names go in by list order, an interned element's index
// equals its type's Index as long as names are distinct. Names interned later by a parse start
// with null user data, which tells them from declared ones.
void TSGML_DTD::InternNames() {
    IntfPtr<IXMLNameSpace> nameSpace = GetXMLNamespaces().FindOrAddNamespace(Name, true);
    QS_ASSERT(nameSpace->GetElementCount() == 0, kUnit);
    nameSpace->SetUserData(this);
    Namespace = nameSpace;
    for (int i = 0; i < ElementTypes.Count(); ++i) {
        TSGML_DTD_Element* type = GetElementType(i);
        type->InternedName = nameSpace->FindOrAddElement(type->Name);
        type->InternedName->SetUserData(type);
        QS_ASSERT(type->InternedName->GetAttributeCount() == 0, kUnit);
        for (int a = 0; a < type->GetAttributeDefCount(); ++a) {
            TSGML_DTD_ElementAttribute* definition = type->GetAttributeDef(a);
            definition->InternedName = type->InternedName->FindOrAddAttribute(definition->Name);
            definition->InternedName->SetUserData(definition);
        }
    }
}

// Relies on the order Prepare gives the list, so it is meant for use after Prepare.
TSGML_DTD_Element* TSGML_DTD::FindElementType(const std::string& name) const {
    int index = 0;
    return ElementTypes.Find(name, index) ? GetElementType(index) : nullptr;
}

// The caller passes the name already in upper case; nothing is folded here. Before Prepare the
// table is empty and the result is null.
TSGML_DTD_Element* TSGML_DTD::FindElementTypeByUpperName(const std::string& upperName) const {
    const auto found = UpperNameHash.find(upperName);
    return found == UpperNameHash.end() ? nullptr : found->second;
}

TSGML_DTD_Element* TSGML_DTD::MustFindElement(const std::string& name) const {
    TSGML_DTD_Element* type = FindElementType(name);
    if (!type)
        throw Exception("[TSGML_DTD.MustFindElement]\r\n Element type: " + name + " is not defined in DTD: " + Name);
    return type;
}

TSGML_DTD_Element* TSGML_DTD::GetElementType(int index) const {
    return static_cast<TSGML_DTD_Element*>(ElementTypes.Objects(index));
}

// The previous list is freed, so pointers to it must not be kept. Passing null leaves the schema
// without the empty list the constructor made.
void TSGML_DTD::SetCommonSubElements(std::unique_ptr<TStringList> names) { CommonSubElements = std::move(names); }

// For "book" the file holds <!DOCTYPE book>, <book> and </book> on three lines, with no line end
// after the last. The directory is dealt with first because the write needs it.
void TSGML_DTD::CreateEmptyDocumentFile(const std::string& fileName, bool ask) const {
    CreateDirectoryForFile(fileName, ask, "This directory is specified to hold the SGML document: " + fileName + ".");
    WriteFileAtomically(fileName, "<!DOCTYPE " + Name + ">\r\n<" + Name + ">\r\n</" + Name + ">");
}

void TSGML_DTDs::Add(TSGML_DTD* schema) {
    QS_ASSERT(schema, kUnit);
    list_.Add(schema->Name, schema);
    needsSort_ = true;
}

// Sorting waits until the first look-up after an Add, so a run of additions costs one sort. That
// look-up modifies the list and must not run beside another.
TSGML_DTD* TSGML_DTDs::FindDTD(const std::string& name) {
    if (needsSort_) {
        list_.Sort();
        needsSort_ = false;
    }
    int index = 0;
    return list_.Find(name, index) ? static_cast<TSGML_DTD*>(list_.Objects(index)) : nullptr;
}

// The target is cleared before the candidates are read, so the two must be different lists.
// Entries without a type or name, deprecated types and types the parent reports as unlisted are
// left out; a null parent skips that last test. The target borrows the type pointers.
int FillInsertableElementTypes(const TSGML_DTD*, const TSGML_DTD_Element* parent, const TStringList* candidates,
                               TStringList* target) {
    QS_ASSERT(candidates && target, kUnit);
    target->Clear();
    int added = 0;
    for (int i = 0; i < candidates->Count(); ++i) {
        auto* type = static_cast<TSGML_DTD_Element*>(candidates->Objects(i));
        if (!type || type->Name.empty() || type->HasDeprecationNote()) continue;
        if (parent && parent->IsUnlisted(type)) continue;
        target->Add(type->LocalName, type);
        ++added;
    }
    return added;
}

// Case is ignored, so "##Any" gives kWildcardAny. Text matching none of the three, such as "
// ##any" with a leading blank, gives the default.
std::uint8_t ParseNamespaceWildcard(const std::string& text, std::uint8_t defaultValue) {
    const std::string lower = LowerCase(text);
    if (lower == "##any") return kWildcardAny;
    if (lower == "##other") return kWildcardOther;
    if (lower == "##local") return kWildcardLocal;
    return defaultValue;
}

}  // namespace vessaro
