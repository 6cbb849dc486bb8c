// The text of a document-tree element, and path queries.

#include "foundation/base/strings.h"
#include "foundation/documents/document_element.h"
#include "foundation/documents/entities.h"
#include "foundation/documents/manual_xml_writer.h"
#include "foundation/documents/schema.h"

namespace vessaro {

namespace {

// Looks at direct children alone and returns the first match in document order.
const TSGML_element* FirstChildNamed(const TSGML_element& element, const std::string& name) {
    for (int i = 0; i < element.GetSubItemCount(); ++i)
        if (const auto* child = dynamic_cast<const TSGML_element*>(element.GetSubItem(i));
            child && EqualText(child->GetName(), name))
            return child;
    return nullptr;
}

// Splits at the first '#', '.' or '@'; separator is 0 when there is none.
void SplitPath(const std::string& path, std::string& name, char& separator, std::string& rest) {
    // The first separator decides the split: "a.b@c" gives name "a", separator '.' and rest "b@c".
    // A '*' is not a separator and stays in the name.
    const std::size_t at = path.find_first_of("#.@");
    if (at == std::string::npos) {
        name = path;
        separator = 0;
        rest.clear();
        return;
    }
    name = path.substr(0, at);
    separator = path[at];
    rest = path.substr(at + 1);
}

}  // namespace

// Stops at the first data node among the direct children, so text after a child element, or inside
// one, is not included.
std::string TSGML_element::GetFirstTextData() const {
    for (const auto& node : subItems_)
        if (const auto* data = dynamic_cast<const TSGML_Data*>(node.get())) return data->Text;
    return {};
}

std::string TSGML_element::GetSubElementText(const std::string& name) const {
    const TSGML_element* child = FirstChildNamed(*this, name);
    return child ? child->GetFirstTextData() : std::string();
}

std::string TSGML_element::GetTextContent() const {
    const TSGML_DTD_Element* type = GetDTDElement();
    // Pieces are joined just for types declared as text only. For nodes "A", an entity reference
    // and "B", such a type yields all three joined, while other types, and elements without one,
    // yield "A".
    if (!type || type->ContentKind != kContentTextOnly) return GetFirstTextData();
    std::string text;
    for (const auto& node : subItems_) {
        switch (node->GetKind()) {
            case kNodeText:
            case kNodeCDataSection:
                // The node kind is what makes these static casts valid; a new case needs a class
                // that matches its kind.
                text += static_cast<const TSGML_NonElementItem*>(node.get())->Text;
                break;
            case kNodeEntityReference:
                text += static_cast<const TSGML_EntityReference*>(node.get())->GetExpansion();
                break;
            case kNodeCharacterReference:
                text += static_cast<const TSGML_CharacterReference*>(node.get())->GetCharacterText();
                break;
            default:
                break;
        }
    }
    return text;
}

// Writes the child nodes and not this element's own tags, so the result is the inner markup.
std::string TSGML_element::GetSubElementXMLText() const {
    TqsQ4RMLWriter writer;
    for (const auto& node : subItems_) node->WriteTo(writer);
    return writer.GetText();
}

std::string TSGML_element::GetExpandedSubElementXMLText() const {
    // Expansion runs over the finished markup, so an escaped "&lt;" in the text becomes a bare
    // '<'. The result is meant for reading as text, not for parsing again.
    return GlobalEntityExpander().Expand(GetSubElementXMLText(), &GlobalEntityRegister());
}

std::string TSGML_element::GetSubElementXMLTextByName(const std::string& name) const {
    if (name.empty()) return GetSubElementXMLText();
    const TSGML_element* child = FirstChildNamed(*this, name);
    return child ? child->GetSubElementXMLText() : std::string();
}

// Resolves a small path language step by step, calling itself on the element each step finds. An
// empty path yields the inner markup, and a step that finds no element yields an empty string.
std::string TSGML_element::QueryText(const std::string& path) const {
    if (path.empty()) return GetSubElementXMLText();
    // A plain name is tried as an attribute first, schema default included, and then as a child
    // element. A leading '#' or '@' settles the choice for one of them.
    if (path.find_first_of("#*.@") == std::string::npos)
        return IsAttributeDefined(path) ? GetAttributeValue(path) : GetSubElementXMLTextByName(path);
    if (path[0] == '#') return GetSubElementXMLTextByName(path.substr(1));
    if (path[0] == '@') return GetAttributeValueNoDefault(path.substr(1));

    std::string name, rest;
    char separator = 0;
    if (path[0] == '*') {
        SplitPath(path.substr(1), name, separator, rest);
        if (!separator) return {};
        // A leading '*' searches descendants to a depth of 1000 instead of the direct children.
        const TSGML_element* found = FindSubElement(name, 1000);
        if (!found) return {};
        // A '.' is just a step and is dropped, while '#' and '@' carry meaning and are put back:
        // "*item.name" asks the found element for "name", "*item@id" asks it for "@id".
        return found->QueryText(separator == '.' ? rest : std::string(1, separator) + rest);
    }
    SplitPath(path, name, separator, rest);
    const TSGML_element* child = FindSubElement(name, 1);
    if (!child) return {};
    // The dot is tested first so that longer paths recurse: "a.b@c" asks child "a" for "b@c",
    // which then reads attribute "c" of its child "b".
    if (path.find('.') != std::string::npos) return child->QueryText(rest);
    if (path.find('@') != std::string::npos) return child->GetAttributeValueNoDefault(rest);
    return child->GetSubElementXMLTextByName(rest);
}

}  // namespace vessaro
