#pragma once
// Schemas: one document type with its element types, what each may contain,
// attributes with defaults, layout and whitespace rules for writing and
// normalising, display-name rules and insertion hints. A schema is built (in
// code or from a schema file), then prepared once, then only read.
//
// Prepare interns every name in the process-wide namespace registry under the
// schema's name as namespace URI; so a schema name can be prepared once per
// process.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/base/object.h"
#include "foundation/base/string_list.h"
#include "foundation/documents/namespaces.h"

namespace vessaro {

class TSGML_DTD;
class TSGML_DTD_Element;
class TSGML_element;
class IqsQ4RMLDocument;
class IqsElementSetProvider;

// Content kinds of an element type.
inline constexpr std::uint8_t kContentMixed = 0;
inline constexpr std::uint8_t kContentEmpty = 1;
inline constexpr std::uint8_t kContentTextOnly = 2;
inline constexpr std::uint8_t kContentCData = 3;  // the parser looks for no markup inside
inline constexpr std::uint8_t kContentElementChoice = 4;
inline constexpr std::uint8_t kContentAny = 5;

// Names outside the allowed list that an element type also accepts.
inline constexpr std::uint8_t kWildcardNone = 0;
inline constexpr std::uint8_t kWildcardAny = 1;    // "##any"
inline constexpr std::uint8_t kWildcardOther = 2;  // "##other": names the schema does not define
inline constexpr std::uint8_t kWildcardLocal = 3;  // "##local": names the schema defines

// Attribute states.
inline constexpr std::uint8_t kAttributeDefault = 0;
inline constexpr std::uint8_t kAttributeRequired = 1;
inline constexpr std::uint8_t kAttributeImplied = 2;

class TSGML_DTD_ElementAttribute : public TObject {
public:
    TSGML_DTD_ElementAttribute(std::string name, bool isFreeText, std::uint8_t state, std::string defaultValue);

    std::string Name;
    std::uint8_t IsFreeText = 1;
    // The allowed values of an enumerated attribute; absent for free text.
    std::unique_ptr<TStringList> Values;
    std::uint8_t State = kAttributeDefault;
    // Returned for an attribute not given on an element, whatever the state.
    std::string DefaultValue;
    std::string Summary;
    // Under the element type's interned name; its user data is this definition.
    IntfPtr<IXMLNamespaceAttribute> InternedName;
};

// One display-name rule: an attribute's value, or the text of a first child
// element of a type.
struct TSGML_DisplayName {
    std::string Name;
    std::uint8_t IsAttributeRef = 0;
    TSGML_DTD_Element* ElementType = nullptr;
};

using TSGML_DisplayNames = std::vector<TSGML_DisplayName>;

class TSGML_DTD_Element : public TObject {
public:
    TSGML_DTD_Element(TSGML_DTD* schema, const std::string& name);
    // Empty types get the whitespace modes (0, 0, 0), CDATA types (3, 1, 0).
    TSGML_DTD_Element(TSGML_DTD* schema, const std::string& name, std::uint8_t blocksImplicitEnd,
                      std::uint8_t contentKind);
    ~TSGML_DTD_Element() override;

    void SetName(const std::string& name);

    TSGML_DTD_ElementAttribute* AddAttributeDef(const std::string& name, bool isFreeText, std::uint8_t state,
                                                const std::string& defaultValue);
    TSGML_DTD_ElementAttribute* AddEnumeratedAttributeDef(const std::string& name,
                                                          const std::vector<std::string>& values, std::uint8_t state,
                                                          const std::string& defaultValue);
    // Takes ownership.
    void AddAttributeDefObject(TSGML_DTD_ElementAttribute* definition);
    // Ignoring case; reliable once Prepare has sorted the definitions.
    TSGML_DTD_ElementAttribute* FindAttributeDef(const std::string& name) const;
    TSGML_DTD_ElementAttribute* FindAttributeDefByUpperName(const std::string& upperName) const;
    int GetAttributeDefCount() const { return AttributeDefs ? AttributeDefs->Count() : 0; }
    // Nil past the end.
    TSGML_DTD_ElementAttribute* GetAttributeDef(int index) const;

    // Replaces the allowed list by the names, sorted; with addCommon the
    // schema's common names are merged in.
    void SetAllowedSubElementsEx(const std::vector<std::string>& names, bool addCommon);
    void SetAllowedSubElementsPlusCommon(const std::vector<std::string>& names) {
        SetAllowedSubElementsEx(names, true);
    }
    void AddAllowedSubElements(const std::vector<std::string>& names);
    void RemoveAllowedSubElements(const std::vector<std::string>& names);
    int GetAllowedSubElementCount() const { return AllowedSubElements ? AllowedSubElements->Count() : 0; }
    bool IsAllowedName(const std::string& name) const;
    void AddUnlistedSubElements(const std::vector<std::string>& names);
    // Whether insertion lists must not offer the type under this one.
    bool IsUnlisted(const TSGML_DTD_Element* type) const;

    void AddDisplayNameAttRef(const std::string& name);
    void AddDisplayNameElementRef(const std::string& name);
    std::string GetDisplayNameOf(const TSGML_element& element) const;

    // Whether a child of that name (of no known type) / of that type may appear.
    bool AcceptsName(const std::string& name) const;
    bool AcceptsType(const TSGML_DTD_Element* type) const;
    bool HasDeprecationNote() const { return !DeprecationNote.empty(); }

    void SetWhitespaceModes(std::uint8_t edgeMode, std::uint8_t preserve, std::uint8_t isBlock);
    void SetWhitespaceBlock() { SetWhitespaceModes(2, 0, 1); }
    void SetWhitespaceNone() { SetWhitespaceModes(0, 0, 0); }
    void SetWhitespacePreformatted() { SetWhitespaceModes(3, 1, 0); }

    // Reads one element type from an "ElementType" element of a schema file.
    void LoadFromElement(const TSGML_element& element, IqsElementSetProvider& elementSets);

    // Part of Prepare: sorts, resolves names and fills the allowed bits.
    void Finish();

    std::string Name;
    std::uint8_t NamespaceWildcard = kWildcardNone;
    std::uint8_t IsCollection = 0;
    TSGML_DisplayNames DisplayNames;
    std::string UpperName;  // ANSI upper case
    std::string LowerName;  // ANSI lower case
    std::string LocalName;  // after the first ":", else the whole name
    std::string Summary;
    std::uint8_t IsTOCElement = 0;
    std::unique_ptr<std::unordered_map<std::string, TSGML_DTD_ElementAttribute*>> AttributeHash;
    // Its user data is this element type (set by Prepare).
    IntfPtr<IXMLNamespaceElement> InternedName;
    // Owns the definitions.
    std::unique_ptr<TStringList> AttributeDefs;
    // The parser never closes an element implicitly past one of this type.
    std::uint8_t BlocksImplicitEnd = 0;
    std::uint8_t ContentKind = kContentMixed;
    std::uint8_t BreakBeforeStartTag = 0;
    std::uint8_t BreakAfterStartTag = 0;
    std::uint8_t BreakBeforeEndTag = 0;
    std::uint8_t BreakAfterEndTag = 0;
    std::uint8_t EdgeWhitespaceMode = 0;
    std::uint8_t PreserveWhitespace = 0;
    std::uint8_t IsBlock = 0;
    std::uint8_t CanContainText = 0;
    int Index = -1;
    // Bit n set when the type of Index n is allowed as a child.
    std::vector<bool> AllowedBits;
    // Sorted; each name with its resolved type as object after Prepare.
    std::unique_ptr<TStringList> AllowedSubElements;
    std::string NameAttribute;
    std::string StartTemplate;
    std::string EndTemplate;
    TStringList UnlistedSubElements;
    std::uint8_t IsRootCandidate = 0;
    TSGML_DTD* DTD;
    // Not empty: deprecated, saying what to use instead.
    std::string DeprecationNote;

private:
    void ReadAttributeDefs(const TSGML_element& element);
    void ReadDisplayNames(const TSGML_element& element);
    void ReadContentModel(const TSGML_element& element, IqsElementSetProvider& elementSets);
};

class TSGML_DTD : public TObject {
public:
    explicit TSGML_DTD(std::string name);
    ~TSGML_DTD() override;

    TSGML_DTD_Element* AddElementType(const std::string& name, std::uint8_t blocksImplicitEnd,
                                      std::uint8_t contentKind);
    TSGML_DTD_Element* AddFormattedElementType(const std::string& name, std::uint8_t blocksImplicitEnd,
                                               std::uint8_t contentKind, std::uint8_t breakBeforeStartTag,
                                               std::uint8_t breakAfterStartTag, std::uint8_t breakBeforeEndTag,
                                               std::uint8_t breakAfterEndTag);
    // Takes ownership.
    void AddElementTypeObject(TSGML_DTD_Element* type);
    // Once, after every type is defined and before the schema is used.
    void Prepare();
    // Ignoring case; reliable once Prepare has sorted the types.
    TSGML_DTD_Element* FindElementType(const std::string& name) const;
    TSGML_DTD_Element* FindElementTypeByUpperName(const std::string& upperName) const;
    TSGML_DTD_Element* MustFindElement(const std::string& name) const;
    int GetElementTypeCount() const { return ElementTypes.Count(); }
    TSGML_DTD_Element* GetElementType(int index) const;
    void SetCommonSubElements(std::unique_ptr<TStringList> names);
    // "<!DOCTYPE name>", "<name>" and "</name>" on three lines.
    void CreateEmptyDocumentFile(const std::string& fileName, bool ask) const;
    // Builds the types from the "ElementTypes" element of a schema file, then prepares.
    void LoadElementTypes(const TSGML_element& elementTypes, IqsElementSetProvider& elementSets);
    // Copies summaries from a schema-documentation document.
    void LoadDocumentation(IqsQ4RMLDocument* document);

    std::string Name;
    // Owns the element types.
    TStringList ElementTypes;
    std::unordered_map<std::string, TSGML_DTD_Element*> UpperNameHash;
    // "<Name> (Root Element)", the type of every document's container.
    TSGML_DTD_Element* RootElementType = nullptr;
    // Set: documents are written with "<!DOCTYPE Name>".
    std::uint8_t ExplicitSchemaName = 1;
    // URI Name; its user data is the schema.
    IntfPtr<IXMLNameSpace> Namespace;
    std::unique_ptr<TStringList> CommonSubElements;

private:
    void CreateRootElementType();
    void InternNames();
};

// A list of schemas by name; it does not own them.
class TSGML_DTDs : public TObject {
public:
    void Add(TSGML_DTD* schema);
    TSGML_DTD* FindDTD(const std::string& name);

private:
    TStringList list_;
    bool needsSort_ = false;
};

// Fills target with (local name, type) for every candidate type (the objects
// of candidates) that an insertion list may offer under parent (may be nil);
// returns how many.
int FillInsertableElementTypes(const TSGML_DTD* schema, const TSGML_DTD_Element* parent, const TStringList* candidates,
                               TStringList* target);

// "##any" 1, "##other" 2, "##local" 3 (any case), anything else the default.
std::uint8_t ParseNamespaceWildcard(const std::string& text, std::uint8_t defaultValue);

}  // namespace vessaro
