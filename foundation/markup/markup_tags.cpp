/*
 * Keeps the record of one start tag and its attributes while the tag is scanned. Reset begins a
 * tag, NextAttribute hands out a blank attribute to fill, and the namespace check and name
 * splitting then work from the name, value and colon position stored in it. The attribute objects
 * are kept from tag to tag, so only those below the attribute count belong to the current one.
 */
#include "foundation/markup/markup_tags.h"

#include "foundation/base/errors.h"

namespace vessaro {

namespace {
const char* const kUnit = "QS_Q4RMLParsing_Int";
}  // namespace

std::string PairText(const PointerAndLength& pair) {
    return pair.length > 0 ? std::string(pair.start, static_cast<std::size_t>(pair.length)) : std::string();
}

TqsAttributeDuringParsing::TqsAttributeDuringParsing(TqsStartTagDuringParsing* owner) : Owner(owner) {
    QS_ASSERT(owner, kUnit);
}

std::string TqsAttributeDuringParsing::GetQuotedValue() const {
    switch (QuoteKind) {
        case kSingleQuotedValue:
            return "'" + GetValue() + "'";
        case kDoubleQuotedValue:
            return "\"" + GetValue() + "\"";
        default:
            return GetValue();
    }
}

std::string TqsAttributeDuringParsing::GetLocalName() const {
    const std::string name = GetName();
    // Colon positions count from 1, so the position is also the 0-based index just after the
    // colon: in "xml:lang" it is 4, giving "lang" here and the first 3 characters, "xml", as the
    // prefix.
    return ColonPosition > 0 ? name.substr(static_cast<std::size_t>(ColonPosition)) : name;
}

std::string TqsAttributeDuringParsing::GetAttributePrefix() const {
    return ColonPosition > 0 ? GetName().substr(0, static_cast<std::size_t>(ColonPosition - 1)) : std::string();
}

void TqsAttributeDuringParsing::CheckNamespaceDeclaration() {
    IsNamespaceDeclaration = false;
    DeclaredPrefix.reset();
    if (!PairView(Name).starts_with("xmlns")) return;
    // Position 6 is a colon right after the five letters of "xmlns": "xmlns:p" declares the prefix
    // "p".
    if (ColonPosition == 6) {
        // A prefix cannot be bound to no namespace: "xmlns:p=''" declares
        // nothing, so the prefix stays unknown (and is reported where used).
        if (GetValue().empty()) return;
        DeclaredPrefix = GetXMLNamespaces().CreatePrefix(GetLocalName(), GetValue());
    } else if (ColonPosition == 0) {
        // An empty value is let through here, unlike in a declaration with a prefix.
        DeclaredPrefix = GetXMLNamespaces().CreatePrefix("", GetValue());
        Owner->DefaultNamespaceDeclaration = DeclaredPrefix;
    }
    // A name like "xmlnsx:y" declares nothing.
    IsNamespaceDeclaration = DeclaredPrefix != nullptr;
}

void TqsStartTagDuringParsing::Reset(PointerAndLength name, std::int32_t colonPosition, std::int32_t nameOffset) {
    NamePair = name;
    Name.assign(PairView(name));
    ColonPosition = colonPosition;
    NameOffset = nameOffset;
    IsEmpty = false;
    InternedName = nullptr;
    ResolvedPrefix.reset();
    HasNamespaceDeclarations = false;
    DefaultNamespaceDeclaration.reset();
    // The objects stay allocated; NextAttribute clears each one as it is reused.
    attributeCount_ = 0;
}

TqsAttributeDuringParsing& TqsStartTagDuringParsing::GetAttribute(int index) const {
    QS_ASSERT(index >= 0 && index < attributeCount_, kUnit);
    return *attributes_[static_cast<std::size_t>(index)];
}

std::string TqsStartTagDuringParsing::GetPrefix() const {
    return ColonPosition > 0 ? Name.substr(0, static_cast<std::size_t>(ColonPosition - 1)) : std::string();
}

// The vector holds pointers to the attributes, so a reference returned earlier stays good when the
// vector grows.
TqsAttributeDuringParsing& TqsStartTagDuringParsing::NextAttribute() {
    if (attributeCount_ == static_cast<int>(attributes_.size()))
        attributes_.push_back(std::make_unique<TqsAttributeDuringParsing>(this));
    TqsAttributeDuringParsing& attribute = *attributes_[static_cast<std::size_t>(attributeCount_++)];
    attribute.Name = {};
    attribute.Value = {};
    attribute.QuoteKind = kUnquotedValue;
    attribute.IsNamespaceDeclaration = false;
    attribute.DeclaredPrefix.reset();
    attribute.ColonPosition = 0;
    return attribute;
}

}  // namespace vessaro
