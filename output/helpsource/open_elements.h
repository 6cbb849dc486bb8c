#pragma once
// The elements a topic file being generated has open where a doc comment's
// text goes, so that the author's own blocks (a <PRE> after @return, a list
// in a parameter's text) end the paragraph or inline element a template put
// around the text instead of nesting in it, and the topic file parses.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vessaro {

class TSGML_DTD;

// One element left open: its name as written and its start tag, written
// again when it is reopened after an author's block.
struct OpenElement {
    std::string name;
    std::string startTag;
};

// Follows help-source text as it grows and knows the elements open at its
// end, as the help-source parser would see them: a start tag the innermost
// element cannot hold ends the elements whose end tag may be left out (a
// paragraph, a list item), an end tag ends the elements inside it. Comments,
// CDATA sections and the content of code elements hold no elements.
class OpenElementTracker {
public:
    explicit OpenElementTracker(const TSGML_DTD& schema) : schema_(schema) {}

    // Reads what text holds past the part read before; text must begin with
    // that part (else it is read from its start).
    void Follow(std::string_view text);
    void Reset();

    const std::vector<OpenElement>& Elements() const { return open_; }
    // Whether the text ends inside a tag, comment or code element: no
    // element of a doc comment can start there.
    bool InsideMarkup() const { return pendingFrom_ != kNone || !rawUntil_.empty(); }
    // The 1-based line the text's end is on.
    int Line() const { return line_; }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    void StartTag(std::string_view name, std::string_view tag, bool empty);
    void EndTag(std::string_view name);

    const TSGML_DTD& schema_;
    std::vector<OpenElement> open_;
    std::size_t read_ = 0;                // the part of the text read
    std::size_t pendingFrom_ = kNone;     // start of a tag or comment not ended yet
    std::string rawUntil_;                // "</NAME" (upper case) ending a code element's content
    int line_ = 1;
    bool afterCR_ = false;
};

// The doc comment's text to write where the elements are open: each element
// of the text (outside the text's own elements) that the innermost open
// element cannot hold ends the open elements up to one that can hold it,
// and they are started again after it (after the text's end when the
// author left it open), so the template's end tags still match. A topic,
// a list or a table is never ended (the text would split its parts): when
// no element inside it can hold the text's element, the text stays as it is.
std::string FitIntoOpenElements(const std::string& text, const std::vector<OpenElement>& open,
                                 const TSGML_DTD& schema);

}  // namespace vessaro
