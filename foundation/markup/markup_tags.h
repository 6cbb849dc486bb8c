#pragma once
// The start tag being scanned and its attributes, as the markup tokenizer
// hands them to its document handler. A tokenizer keeps one record and reuses
// it, with its attribute objects, for every start tag; names and values point
// into the scanned buffer and are valid only during the handler's call.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/base/object.h"
#include "foundation/documents/namespaces.h"
#include "foundation/messages/character_source.h"

namespace vessaro {

class TqsStartTagDuringParsing;

// How an attribute value was written.
inline constexpr std::uint8_t kUnquotedValue = 0;
inline constexpr std::uint8_t kSingleQuotedValue = 1;
inline constexpr std::uint8_t kDoubleQuotedValue = 2;

std::string PairText(const PointerAndLength& pair);
// The same text in place.
inline std::string_view PairView(const PointerAndLength& pair) {
    return pair.length > 0 ? std::string_view(pair.start, static_cast<std::size_t>(pair.length)) : std::string_view();
}

class TqsAttributeDuringParsing : public TObject {
public:
    explicit TqsAttributeDuringParsing(TqsStartTagDuringParsing* owner);

    // As written, prefix included.
    std::string GetName() const { return PairText(Name); }
    // Without the quotes, references unexpanded.
    std::string GetValue() const { return PairText(Value); }
    // In the quotes it was written with, or bare.
    std::string GetQuotedValue() const;
    std::string GetLocalName() const;
    // Empty without a colon.
    std::string GetAttributePrefix() const;
    bool HasNoPrefix() const { return ColonPosition == 0; }
    // Recognises "xmlns" (also a longer name starting so, without a colon)
    // and "xmlns:prefix", and makes the declared prefix object from the
    // value; a default declaration is also recorded on the tag.
    void CheckNamespaceDeclaration();

    TqsStartTagDuringParsing* Owner;
    PointerAndLength Name;
    PointerAndLength Value;
    std::uint8_t QuoteKind = kUnquotedValue;
    bool IsNamespaceDeclaration = false;
    IntfPtr<IXMLNamespacePrefix> DeclaredPrefix;
    // 1-based position of the first colon in the name; 0 without prefix.
    std::int32_t ColonPosition = 0;
};

class TqsStartTagDuringParsing : public TObject {
public:
    // Starts the next tag: no attributes, namespace fields cleared.
    void Reset(PointerAndLength name, std::int32_t colonPosition, std::int32_t nameOffset);
    // Asserts index < the attribute count.
    TqsAttributeDuringParsing& GetAttribute(int index) const;
    int GetAttributeCount() const { return attributeCount_; }
    bool HasPrefix() const { return ColonPosition > 0; }
    // The part of the name before the first colon; empty without prefix.
    std::string GetPrefix() const;
    // A kept attribute object reused, or a new one; counts it.
    TqsAttributeDuringParsing& NextAttribute();

    // The qualified name as written, in the buffer and copied.
    PointerAndLength NamePair;
    std::string Name;
    // The tag ended with "/>".
    bool IsEmpty = false;
    std::int32_t NameOffset = 0;
    std::int32_t ColonPosition = 0;
    // Filled by the document handler. Interned names outlive every parse:
    // held uncounted.
    IXMLNamespaceElement* InternedName = nullptr;
    IntfPtr<IXMLNamespacePrefix> ResolvedPrefix;
    bool HasNamespaceDeclarations = false;
    // From an attribute named "xmlns".
    IntfPtr<IXMLNamespacePrefix> DefaultNamespaceDeclaration;

private:
    int attributeCount_ = 0;
    std::vector<std::unique_ptr<TqsAttributeDuringParsing>> attributes_;
};

}  // namespace vessaro
