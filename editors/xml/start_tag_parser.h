#pragma once
// Parses the text of one start tag ("<Name attr="v" ...>" or "<Name .../>")
// into a new element: its name interned in the given namespace, its
// attributes set in order. The tag's form is kept in the element's
// children: an empty-element tag has none, any other one text child, so a
// writer writing only the start tag reproduces the form.

#include <memory>
#include <string>

#include "foundation/base/object.h"

namespace vessaro {

class IXMLNameSpace;
class TSGML_element;

class TqsStartTagParser : public TObject {
public:
    // The text is at least two bytes, starts with "<" and ends with ">".
    // Nil when the tag does not parse.
    std::unique_ptr<TSGML_element> Parse(const std::string& text, IXMLNameSpace* nameSpace);

private:
    char Current() const { return position_ < text_.size() ? text_[position_] : '\0'; }
    std::string ReadName();
    void SkipWhiteSpace();
    void ReadAttribute();

    std::string text_;
    std::size_t position_ = 0;
    std::unique_ptr<TSGML_element> element_;
    std::string tagName_;
};

// The text a start tag's element carries when it was not written as an
// empty-element tag.
inline constexpr const char* kStartTagDummyText = "Dummy text. Contact Support!";

}  // namespace vessaro
