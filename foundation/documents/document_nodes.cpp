/*
 * Gives each kind of leaf node its two ways out. WriteTo passes text or markup to the manual
 * writer, while Accept calls the writer operation for the node's kind, so callers need no switch
 * on GetKind. Character and entity references can also be resolved to text, but writing keeps them
 * as references. The attribute classes build their names on request from the interned name or
 * prefix object they point to.
 */
#include "foundation/documents/document_nodes.h"

#include "foundation/base/errors.h"
#include "foundation/documents/entities.h"
#include "foundation/documents/manual_xml_writer.h"
#include "foundation/documents/xml_writer_interface.h"

namespace vessaro {

namespace {
const char* const kUnit = "L1SGMLUtilities";

// Returns -1 for a non-digit. Hex letters give 10 to 15 even when the caller reads decimal, so the
// caller must also compare the result with its base.
int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

void TSGML_Data::WriteTo(TqsManualXMLWriter& writer) { writer.WriteInlineText(Text); }
void TSGML_Data::Accept(IqsXMLWriter& writer) { writer.WriteTextData(this); }

void TSGML_CDataSection::WriteTo(TqsManualXMLWriter& writer) { writer.WriteInlineMarkup(GetText()); }
void TSGML_CDataSection::Accept(IqsXMLWriter& writer) { writer.WriteCDataSection(this); }

void TSGML_EntityReference::WriteTo(TqsManualXMLWriter& writer) { writer.WriteInlineText(GetText()); }
void TSGML_EntityReference::Accept(IqsXMLWriter& writer) { writer.WriteEntityReference(this); }

// The result of Lookup is not looked at: text starts empty and is returned as Lookup leaves it.
std::string TSGML_EntityReference::GetExpansion() const {
    std::string text;
    GlobalEntityRegister().Lookup(Text, text);
    return text;
}

void TSGML_PI::WriteTo(TqsManualXMLWriter& writer) { writer.WriteMarkupItem(GetText(), false, false); }
void TSGML_PI::Accept(IqsXMLWriter& writer) { writer.WriteProcessingInstruction(this); }

void TSGML_Comment::WriteTo(TqsManualXMLWriter& writer) { writer.WriteMarkupItem(GetText(), false, false); }
void TSGML_Comment::Accept(IqsXMLWriter& writer) { writer.WriteComment(this); }

void TSGML_CharacterReference::WriteTo(TqsManualXMLWriter& writer) { writer.WriteInlineText(GetText()); }
void TSGML_CharacterReference::Accept(IqsXMLWriter& writer) { writer.WriteCharacterReference(this); }

// Leaves text untouched on failure. A body of "x41" gives 4 * 16 + 1 = 65, the single byte "A"; an
// empty body or a lone "x" fails.
bool TSGML_CharacterReference::GetCharacter(std::string& text) const {
    if (Text.empty()) return false;
    const bool hex = Text[0] == 'x' || Text[0] == 'X';
    const int base = hex ? 16 : 10;
    std::size_t i = hex ? 1 : 0;
    if (i == Text.size()) return false;
    int code = 0;
    for (; i < Text.size(); ++i) {
        const int digit = HexDigitValue(Text[i]);
        if (digit < 0 || digit >= base) return false;
        code = code * base + digit;
        // Checked after every digit, so code is at most 255 before the next multiplication and a
        // long body cannot overflow it. "256" fails here at 25 * 10 + 6, while leading zeros do no
        // harm.
        if (code > 255) return false;
    }
    text.assign(1, static_cast<char>(code));
    return true;
}

std::string TSGML_CharacterReference::GetCharacterText() const {
    std::string text;
    return GetCharacter(text) ? text : std::string();
}

std::string TSGML_NormalAttribute::GetName() const {
    const std::string local = AttributeName->GetLocalName();
    return Prefix ? Prefix->GetPrefix() + ":" + local : local;
}

// The cast is unchecked, so the user data of an attribute's interned name must be a schema
// definition or nil.
TSGML_DTD_ElementAttribute* TSGML_NormalAttribute::GetAttributeDef() const {
    return static_cast<TSGML_DTD_ElementAttribute*>(AttributeName->GetUserData());
}

void TSGML_NamespaceDeclarationAttribute::SetValue(const std::string&) {
    RaiseInternalError("Cannot directly set the value on a NamespaceDecl attribute.",
                       "TSGML_NamespaceDeclarationAttribute.SetValue");
}

std::string TSGML_NamespaceDeclarationAttribute::GetName() const {
    QS_ASSERT(DeclarationKind == kDefaultNamespaceDeclaration || DeclarationKind == kPrefixNamespaceDeclaration, kUnit);
    return DeclarationKind == kDefaultNamespaceDeclaration ? std::string("xmlns")
                                                           : "xmlns:" + PrefixObject->GetPrefix();
}

// Read from the prefix object on each call, as the attribute stores no value of its own.
std::string TSGML_NamespaceDeclarationAttribute::GetValue() const {
    QS_ASSERT(DeclarationKind == kDefaultNamespaceDeclaration || DeclarationKind == kPrefixNamespaceDeclaration, kUnit);
    return PrefixObject->GetNamespaceURI();
}

}  // namespace vessaro
