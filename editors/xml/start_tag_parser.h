#pragma once
// Parses the text of one start tag ("<Name attr="v" ...>" or "<Name .../>")
// into an element: its name interned in the given namespace, its attributes
// set in order. The tag's form is kept in the element's children: a tag
// written as an empty-element tag leaves it without a child, any other gets
// one text child, so a writer writing only the start tag reproduces the form.

#include <string>

#include "foundation/base/object.h"

namespace vessaro {

class IXMLNameSpace;
class TSGML_element;

class TqsStartTagParser : public TObject {
public:
    // The element has at most one child; the text is at least two bytes,
    // starts with "<" and ends with ">". False when the tag does not parse
    // (the element may then be half filled).
    bool Parse(const std::string& text, IXMLNameSpace* nameSpace, TSGML_element* element);

private:
    char Current() const { return position_ < text_.size() ? text_[position_] : '\0'; }
    std::string ReadName();
    void SkipWhiteSpace();
    void ReadAttribute();

    std::string text_;
    std::size_t position_ = 0;
    TSGML_element* element_ = nullptr;
    std::string tagName_;
};

// The text a start tag's element carries when it was not written as an
// empty-element tag.
inline constexpr const char* kStartTagDummyText = "Dummy text. Contact Support!";

}  // namespace vessaro
