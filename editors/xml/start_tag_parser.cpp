// The start-tag parser of the Inspect Element command and context help.

#include "editors/xml/start_tag_parser.h"

#include <memory>

#include "foundation/base/errors.h"
#include "foundation/documents/document_element.h"
#include "foundation/documents/document_nodes.h"
#include "foundation/documents/namespaces.h"

namespace vessaro {

namespace {

constexpr const char* kUnit = "L1SimpleStartTagParser";

bool IsNameChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == ':' || c == '_' || u == 183 || (u >= 192 && u <= 214) || (u >= 216 && u <= 246) || u >= 248;
}

bool IsSpace(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

}  // namespace

bool TqsStartTagParser::Parse(const std::string& text, IXMLNameSpace* nameSpace, TSGML_element* element) {
    QS_ASSERT(element && element->GetSubItemCount() <= 1, kUnit);
    QS_ASSERT(nameSpace, kUnit);
    QS_ASSERT(text.size() >= 2 && text.front() == '<' && text.back() == '>', kUnit);
    text_ = text;
    position_ = 1;
    element_ = element;
    try {
        tagName_ = ReadName();
        if (tagName_.empty()) throw Exception("syntax error in start tag.");
        element->SetElementName(nameSpace->FindOrAddElement(tagName_));
        SkipWhiteSpace();
        while (Current() != '\0' && Current() != '/' && Current() != '>') {
            ReadAttribute();
            SkipWhiteSpace();
        }
        if (Current() == '/') {
            if (element->GetSubItemCount() == 1) element->DeleteSubItem(0);
            element->IsEmptyTag = 1;
        } else {
            if (element->GetSubItemCount() == 0)
                element->AddSubItem(std::make_unique<TSGML_Data>(std::string(kStartTagDummyText)));
            element->IsEmptyTag = 0;
        }
        QS_ASSERT((element->GetSubItemCount() == 0) == (element->IsEmptyTag != 0), kUnit);
    } catch (const Exception&) {
        element_ = nullptr;
        return false;
    }
    element_ = nullptr;
    return true;
}

std::string TqsStartTagParser::ReadName() {
    const std::size_t start = position_;
    while (IsNameChar(Current())) ++position_;
    return text_.substr(start, position_ - start);
}

void TqsStartTagParser::SkipWhiteSpace() {
    while (IsSpace(Current())) ++position_;
}

void TqsStartTagParser::ReadAttribute() {
    const std::string name = ReadName();
    if (name.empty()) throw Exception("syntax error in start tag.");
    SkipWhiteSpace();
    if (Current() != '=') throw Exception("syntax error in start tag. \"=\" expected");
    ++position_;
    SkipWhiteSpace();
    std::string value;
    const char quote = Current();
    if (quote == '"' || quote == '\'') {
        const std::size_t close = text_.find(quote, position_ + 1);
        if (close == std::string::npos) throw Exception("syntax error in start tag.");
        value = text_.substr(position_ + 1, close - position_ - 1);
        position_ = close + 1;
    } else if (IsNameChar(quote)) {
        value = ReadName();
    } else {
        throw Exception("syntax error in start tag.");
    }
    element_->SetAttributeValue(name, value);
}

}  // namespace vessaro
