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

// The cast to unsigned matters where char is signed: bytes above 127 would be negative and fail
// the range tests. The zero byte is no name character, so a scan with Current() stops at the end
// of the text.
bool IsNameChar(char c) {
    const auto u = static_cast<unsigned char>(c);
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == ':' || c == '_' || u == 183 || (u >= 192 && u <= 214) || (u >= 216 && u <= 246) || u >= 248;
}

bool IsSpace(char c) { return c == '\t' || c == '\n' || c == '\r' || c == ' '; }

}  // namespace

std::unique_ptr<TSGML_element> TqsStartTagParser::Parse(const std::string& text, IXMLNameSpace* nameSpace) {
    QS_ASSERT(nameSpace, kUnit);
    QS_ASSERT(text.size() >= 2 && text.front() == '<' && text.back() == '>', kUnit);
    text_ = text;
    position_ = 1;
    // ReadAttribute reports syntax errors by throwing. They are caught here, the half-built
    // element is dropped, and the caller sees only nil.
    try {
        tagName_ = ReadName();
        if (tagName_.empty()) throw Exception("syntax error in start tag.");
        element_ = std::make_unique<TSGML_element>(nameSpace->FindOrAddElement(tagName_));
        SkipWhiteSpace();
        // Each round moves forward: ReadAttribute consumes at least one name character or throws,
        // so the loop ends.
        while (Current() != '\0' && Current() != '/' && Current() != '>') {
            ReadAttribute();
            SkipWhiteSpace();
        }
        if (Current() == '/') {
            element_->IsEmptyTag = 1;
        } else {
            element_->AddSubItem(std::make_unique<TSGML_Data>(std::string(kStartTagDummyText)));
            element_->IsEmptyTag = 0;
        }
    } catch (const Exception&) {
        element_.reset();
        return nullptr;
    }
    QS_ASSERT((element_->GetSubItemCount() == 0) == (element_->IsEmptyTag != 0), kUnit);
    // Moving the member out leaves element_ null, so the caller is the sole owner and the parser
    // can be used again.
    return std::move(element_);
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
    // A quoted value runs to the next quote of the same kind, with no escapes. With the opening
    // quote at 6 and the closing one at 9, the value is the 2 bytes at 7 and 8, and position_
    // becomes 10. An unquoted value is read as a name, so it ends at the first character a name
    // can't hold.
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
