#pragma once
// The nodes of a document tree other than elements, and the attributes of
// elements. Nodes are plain owned objects: the child list that holds a node
// frees it. Text is kept as written, references unexpanded.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/base/object.h"
#include "foundation/documents/namespaces.h"
#include "foundation/documents/tree_arena.h"

namespace vessaro {

class TqsManualXMLWriter;
class IqsXMLWriter;
class TSGML_DTD_ElementAttribute;

// Node kinds (the DOM node types, and 13 for character references).
inline constexpr std::uint8_t kNodeElement = 1;
inline constexpr std::uint8_t kNodeText = 3;
inline constexpr std::uint8_t kNodeCDataSection = 4;
inline constexpr std::uint8_t kNodeEntityReference = 5;
inline constexpr std::uint8_t kNodeProcessingInstruction = 7;
inline constexpr std::uint8_t kNodeComment = 8;
inline constexpr std::uint8_t kNodeCharacterReference = 13;

class TSGML_Item : public TObject {
public:
    // From the thread's open tree arena, if any (tree_arena.h).
    static void* operator new(std::size_t bytes) { return AllocateTreeBlock(bytes); }
    static void operator delete(void* block) noexcept { FreeTreeBlock(block); }

    // As markup, through the manual writer. Text, references and CDATA
    // sections are written without layout around them, comments and
    // processing instructions take a pending break before them.
    virtual void WriteTo(TqsManualXMLWriter& writer) = 0;
    // Hands the node to the writer's operation for its kind.
    virtual void Accept(IqsXMLWriter& writer) = 0;
    virtual std::uint8_t GetKind() const = 0;
};

class TSGML_NonElementItem : public TSGML_Item {
public:
    explicit TSGML_NonElementItem(std::string text) : Text(std::move(text)) {}
    // The node as markup.
    virtual std::string GetText() const = 0;

    std::string Text;
};

// Character data or a CDATA section: the text runs of whitespace normalisation.
class TSGML_TextOrCDataSectionNode : public TSGML_NonElementItem {
public:
    using TSGML_NonElementItem::TSGML_NonElementItem;
    // Modes 0 to 3 at either end, collapse flag 0 or 1 (see the tree's
    // normalisation rules). False when no text remains.
    virtual bool NormalizeWhitespace(std::uint8_t leadingMode, std::uint8_t collapse, std::uint8_t trailingMode);
};

// Character data as written (not unescaped).
class TSGML_Data : public TSGML_TextOrCDataSectionNode {
public:
    using TSGML_TextOrCDataSectionNode::TSGML_TextOrCDataSectionNode;
    void WriteTo(TqsManualXMLWriter& writer) override;
    void Accept(IqsXMLWriter& writer) override;
    std::uint8_t GetKind() const override { return kNodeText; }
    std::string GetText() const override { return Text; }
};

// Text is the content between "<![CDATA[" and "]]>".
class TSGML_CDataSection : public TSGML_TextOrCDataSectionNode {
public:
    using TSGML_TextOrCDataSectionNode::TSGML_TextOrCDataSectionNode;
    void WriteTo(TqsManualXMLWriter& writer) override;
    void Accept(IqsXMLWriter& writer) override;
    std::uint8_t GetKind() const override { return kNodeCDataSection; }
    std::string GetText() const override { return "<![CDATA[" + Text + "]]>"; }
};

// Text is the entity name.
class TSGML_EntityReference : public TSGML_NonElementItem {
public:
    using TSGML_NonElementItem::TSGML_NonElementItem;
    void WriteTo(TqsManualXMLWriter& writer) override;
    void Accept(IqsXMLWriter& writer) override;
    std::uint8_t GetKind() const override { return kNodeEntityReference; }
    std::string GetText() const override { return "&" + Text + ";"; }
    // The text of the process-wide entity register; empty when unknown.
    std::string GetExpansion() const;
};

// Text is the target.
class TSGML_PI : public TSGML_NonElementItem {
public:
    TSGML_PI(std::string target, std::string data) : TSGML_NonElementItem(std::move(target)), Data(std::move(data)) {}
    void WriteTo(TqsManualXMLWriter& writer) override;
    void Accept(IqsXMLWriter& writer) override;
    std::uint8_t GetKind() const override { return kNodeProcessingInstruction; }
    std::string GetText() const override { return "<?" + Text + " " + Data + "?>"; }

    std::string Data;
};

// Text is the content between "<!--" and "-->".
class TSGML_Comment : public TSGML_NonElementItem {
public:
    using TSGML_NonElementItem::TSGML_NonElementItem;
    void WriteTo(TqsManualXMLWriter& writer) override;
    void Accept(IqsXMLWriter& writer) override;
    std::uint8_t GetKind() const override { return kNodeComment; }
    std::string GetText() const override { return "<!--" + Text + "-->"; }
};

// Text is the body between "&#" and ";": decimal digits, or "x" and hex digits.
class TSGML_CharacterReference : public TSGML_NonElementItem {
public:
    using TSGML_NonElementItem::TSGML_NonElementItem;
    void WriteTo(TqsManualXMLWriter& writer) override;
    void Accept(IqsXMLWriter& writer) override;
    std::uint8_t GetKind() const override { return kNodeCharacterReference; }
    std::string GetText() const override { return "&#" + Text + ";"; }
    // False unless the body is a number in 0..255.
    bool GetCharacter(std::string& text) const;
    std::string GetCharacterText() const;
};

class TSGML_Attribute : public TObject {
public:
    static void* operator new(std::size_t bytes) { return AllocateTreeBlock(bytes); }
    static void operator delete(void* block) noexcept { FreeTreeBlock(block); }

    virtual void SetValue(const std::string& value) = 0;
    virtual std::string GetName() const = 0;
    virtual std::string GetValue() const = 0;
    virtual bool IsNamespaceDeclaration() const = 0;
    virtual std::uint8_t GetNamespaceDeclarationKind() const = 0;
    virtual TSGML_DTD_ElementAttribute* GetAttributeDef() const { return nullptr; }
};

class TSGML_NormalAttribute : public TSGML_Attribute {
public:
    // The name is interned under the element's interned name (or is a
    // namespace's global name); interned names outlive every tree, so the
    // attribute holds it uncounted.
    TSGML_NormalAttribute(IXMLNamespaceAttribute* name, std::string_view value) : Value(value), AttributeName(name) {}

    void SetValue(const std::string& value) override { Value = value; }
    std::string GetName() const override;
    std::string GetValue() const override { return Value; }
    bool IsNamespaceDeclaration() const override { return false; }
    std::uint8_t GetNamespaceDeclarationKind() const override { return 0; }
    // The definition hung on the interned name by the schema.
    TSGML_DTD_ElementAttribute* GetAttributeDef() const override;

    std::string Value;
    IntfPtr<IXMLNamespacePrefix> Prefix;
    IXMLNamespaceAttribute* AttributeName;
};

inline constexpr std::uint8_t kDefaultNamespaceDeclaration = 1;  // xmlns="..."
inline constexpr std::uint8_t kPrefixNamespaceDeclaration = 2;   // xmlns:p="..."

class TSGML_NamespaceDeclarationAttribute : public TSGML_Attribute {
public:
    TSGML_NamespaceDeclarationAttribute(IntfPtr<IXMLNamespacePrefix> prefix, std::uint8_t kind)
        : PrefixObject(std::move(prefix)), DeclarationKind(kind) {}

    // Always raises: the value is the prefix object's namespace.
    void SetValue(const std::string& value) override;
    std::string GetName() const override;
    std::string GetValue() const override;
    bool IsNamespaceDeclaration() const override { return true; }
    std::uint8_t GetNamespaceDeclarationKind() const override { return DeclarationKind; }

    IntfPtr<IXMLNamespacePrefix> PrefixObject;
    std::uint8_t DeclarationKind;
};

}  // namespace vessaro
