#pragma once
// The element node of a document tree. Its name is an interned name of the
// namespace registry whose user data is the element's schema type, so an
// element knows its TSGML_DTD_Element without a lookup (nil for a name of no
// schema). Interned names live as long as their namespace (the registry's,
// until the process ends), so an element holds its name uncounted. Children
// are owned; nodes leave a tree only as unique_ptr.
//
// Names compare ignoring ASCII case. Depth counts generations: 1 looks at
// the children only, 2 also at grandchildren.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/documents/document_nodes.h"

namespace vessaro {

class TSGML_DTD;
class TSGML_DTD_Element;
class TSGML_DTD_ElementAttribute;
class TStringList;

// Bits of the flags of whitespace normalisation.
inline constexpr std::uint8_t kNormalizeInnerWhitespace = 1;  // the types' inner-whitespace rules
inline constexpr std::uint8_t kNormalizeAroundBlocks = 2;     // strip whitespace next to block elements

class TSGML_element : public TSGML_Item {
public:
    // An element's lists live where its nodes do (tree_arena.h).
    using SubItemList = std::vector<std::unique_ptr<TSGML_Item>, TreeAllocator<std::unique_ptr<TSGML_Item>>>;
    struct AttributeList
        : std::vector<std::unique_ptr<TSGML_Attribute>, TreeAllocator<std::unique_ptr<TSGML_Attribute>>> {
        static void* operator new(std::size_t bytes) { return AllocateTreeBlock(bytes); }
        static void operator delete(void* block) noexcept { FreeTreeBlock(block); }
    };

    using TElementCallback = std::function<void(TSGML_element* element, bool& goOn)>;
    using TTextCallback = std::function<void(TSGML_Data* node, bool& goOn)>;

    TSGML_element(IntfPtr<IXMLNamespaceElement> name, IntfPtr<IXMLNamespacePrefix> prefix = nullptr)
        : TSGML_element(name.get(), std::move(prefix)) {}
    TSGML_element(IXMLNamespaceElement* name, IntfPtr<IXMLNamespacePrefix> prefix = nullptr);
    // An element of the schema's type of that name, without prefix, with the
    // attribute pairs added in order when the first name is not empty.
    static std::unique_ptr<TSGML_element> CreateFrom(TSGML_DTD& schema, const std::string& name, bool startTagGiven,
                                                     const std::vector<std::string>& attributeNames,
                                                     const std::vector<std::string>& attributeValues);
    // Frees the subtree in a loop, so a tree of any depth is freed safely.
    ~TSGML_element() override;

    void WriteTo(TqsManualXMLWriter& writer) override;
    void Accept(IqsXMLWriter& writer) override;
    std::uint8_t GetKind() const override { return kNodeElement; }
    virtual void NormalizeWhitespace(std::uint8_t flags);

    // Set by the parser for an element written as an empty-element tag.
    std::uint8_t IsEmptyTag = 0;

    TSGML_element* GetParent() const { return parent_; }
    IXMLNamespacePrefix* GetPrefix() const { return prefix_.get(); }
    void SetPrefix(IntfPtr<IXMLNamespacePrefix> prefix) { prefix_ = std::move(prefix); }
    IXMLNamespaceElement* GetElementName() const { return elementName_; }

    // Child list.
    int GetSubItemCount() const { return static_cast<int>(subItems_.size()); }
    TSGML_Item* GetSubItem(int index) const;
    // Returns the new index.
    int AddSubItem(std::unique_ptr<TSGML_Item> node);
    void InsertSubItemFirst(std::unique_ptr<TSGML_element> element);
    std::unique_ptr<TSGML_Item> RemoveSubItem(int index);
    void DeleteSubItem(int index);
    void ClearSubItems();
    // Moves every child of other to the end of this element; returns how many.
    int TakeSubItemsFrom(TSGML_element& other);
    // Takes this element out of its parent; the caller owns it afterwards.
    std::unique_ptr<TSGML_element> DetachFromParent();
    TSGML_element* CreateSubElement(const std::string& typeName);
    TSGML_element* CreateSubElement_First(const std::string& typeName);
    TSGML_element* InsertSortedByName(std::unique_ptr<TSGML_element> element);
    TSGML_element* InsertSortedByNameIgnoring(std::unique_ptr<TSGML_element> element, const std::string& skipName);
    TSGML_element* InsertSortedByNameAndAttribute(std::unique_ptr<TSGML_element> element,
                                                  const std::string& attributeName, const std::string& value);
    bool HasSubItems() const { return !subItems_.empty(); }
    bool HasNoSubItems() const { return subItems_.empty(); }
    bool HasSubElements() const;
    bool HasSeveralSubElements() const;

    // Names and schema.
    // Prefix, ":" and local name, or the local name.
    std::string GetName() const;
    std::string GetLocalName() const { return elementName_->GetLocalName(); }
    IntfPtr<IXMLNameSpace> GetNamespace() const { return elementName_->GetNamespace(); }
    std::string GetUpperCaseName() const;
    bool IsNamed(const std::string& name) const;
    TSGML_DTD_Element* GetDTDElement() const;
    TSGML_DTD* GetDTD() const;
    bool IsAttributeDefined(const std::string& name) const;
    bool CanContainText() const;
    bool IsEmptyElement() const;
    bool IsTOCElement() const;
    bool HasTOCElements() const;
    std::string GetDisplayName() const;
    std::string GetNameWithDisplayName() const;

    // Attributes.
    int GetAttributeCount() const { return attributes_ ? static_cast<int>(attributes_->size()) : 0; }
    TSGML_Attribute* GetAttribute(int index) const;
    // Logs a bug when the type does not define the name.
    TSGML_Attribute* FindSpecifiedAttributeByUpperCaseName(const std::string& name) const;
    TSGML_Attribute* FindAttribute(const std::string& name) const {
        return FindSpecifiedAttributeByUpperCaseName(name);
    }
    TSGML_Attribute* FindSpecifiedAttributeQuiet(const std::string& name) const;
    // The given value, else the schema default, else empty.
    std::string GetAttributeValue(const std::string& name) const;
    std::string GetAttributeValueNoDefault(const std::string& name) const;
    std::string GetAttributeValueNoDefaultQuiet(const std::string& name) const;
    // The given value with entity references expanded; no default.
    std::string GetExpandedAttributeValue(const std::string& name) const;
    // True with the given value; else false with the schema default.
    bool GetAttributeValueAndSpecified(const std::string& name, std::string& value) const;
    std::string GetDefaultAttributeValue(const std::string& name) const;
    // Appends without looking for an attribute of that name.
    TSGML_NormalAttribute* AddAttribute(const std::string& name, const std::string& value);
    // The same with a name interned elsewhere: a namespace's global name, or
    // the interned name of a schema definition.
    TSGML_NormalAttribute* AddAttributeWithName(const IntfPtr<IXMLNamespaceAttribute>& name, const std::string& value) {
        return AddAttributeWithName(name.get(), std::string_view(value));
    }
    TSGML_NormalAttribute* AddAttributeWithName(IXMLNamespaceAttribute* name, std::string_view value) {
        if (!attributes_) attributes_ = std::make_unique<AttributeList>();
        GrowByOne(*attributes_);
        attributes_->push_back(std::make_unique<TSGML_NormalAttribute>(name, value));
        return static_cast<TSGML_NormalAttribute*>(attributes_->back().get());
    }
    // Room for count more attributes, made before the first of a start tag's
    // attributes is added.
    void ReserveAttributes(int count) {
        if (count <= 0) return;
        if (!attributes_) attributes_ = std::make_unique<AttributeList>();
        attributes_->reserve(attributes_->size() + static_cast<std::size_t>(count));
    }
    void SetAttributeValue(const std::string& name, const std::string& value);
    void RemoveAttribute(const std::string& name);
    void CopyAttributesFrom(const TSGML_element& other);
    void ClearAttributes();
    bool HasNamespaceDeclarations() const;
    void AddNamespaceDeclaration(IntfPtr<IXMLNamespacePrefix> prefix, bool isDefault);

    // Text.
    std::string GetFirstTextData() const;
    std::string GetSubElementText(const std::string& name) const;
    std::string GetTextContent() const;
    // The markup of the children, without the element's own tags.
    std::string GetSubElementXMLText() const;
    std::string GetExpandedSubElementXMLText() const;
    std::string GetSubElementXMLTextByName(const std::string& name) const;
    // Path queries: "Title", "#Title", "@Name", "Section.Title", "Param@Name", "*Example@Title".
    std::string QueryText(const std::string& path) const;

    // Search and iteration; searches are depth-first in document order.
    TSGML_element* FindSubElement(const std::string& name, int depth) const;
    TSGML_element* FindSubElementByType(const TSGML_DTD_Element* type, int depth) const;
    TSGML_element* FindFirstSpecificSubElementEx(const std::string& typeName, const std::string& attributeName,
                                                 const std::string& value, int depth) const;
    // Depth 1 or less searches the children only.
    TSGML_element* FindFirstSpecificSubElement(const TSGML_DTD_Element* type, const std::string& attributeName,
                                               const std::string& value, int depth) const;
    std::unique_ptr<TSGML_element> ExtractSubElement(const std::string& name, int depth);
    void IterateSubElementsNamed(const std::string& name, const TElementCallback& callback) const;
    // Returns the number of children visited.
    int IterateSubItems(const TElementCallback& onElement, const TTextCallback& onText) const;
    // Adds (attribute value, element) for every descendant of the type; depth
    // 0 or less has no limit. Returns the number added.
    int ListAttributeValueOfSubElementsToStrings(const std::string& typeName, const std::string& attributeName,
                                                 TStringList& list, int depth) const;

    // "<!DOCTYPE name>" and the element, asking before creating a directory.
    void SaveToFile(const std::string& fileName);

private:
    // Makes room for one more: one at a time up to a few, then doubling. A
    // document holds many short lists, which doubling alone leaves a
    // quarter empty.
    template <typename List>
    static void GrowByOne(List& list) {
        constexpr std::size_t kFew = 4;
        if (list.size() < list.capacity()) return;
        list.reserve(list.size() < kFew ? list.size() + 1 : list.size() * 2);
    }

    // The schema's definition of the attribute name, if the element has a
    // type that defines it; the checked one logs a bug when the type does
    // not.
    const TSGML_DTD_ElementAttribute* AttributeDefinition(const std::string& name) const;
    const TSGML_DTD_ElementAttribute* CheckedAttributeDefinition(const std::string& name) const;
    // The given attribute: the one of the definition, else the one named.
    TSGML_Attribute* FindSpecifiedAttribute(const std::string& name,
                                            const TSGML_DTD_ElementAttribute* definition) const;

    TSGML_element* FindSubElementIn(const std::function<bool(const TSGML_element&)>& matches, int depth) const;
    TSGML_element* InsertBeforeFirst(std::unique_ptr<TSGML_element> element,
                                     const std::function<bool(const TSGML_element&)>& goesBefore);
    TSGML_DTD_Element* MustHaveTypeFor(const std::string& typeName, const char* operation) const;

    std::unique_ptr<AttributeList> attributes_;
    TSGML_element* parent_ = nullptr;
    IntfPtr<IXMLNamespacePrefix> prefix_;
    IXMLNamespaceElement* elementName_;
    SubItemList subItems_;
};

}  // namespace vessaro
