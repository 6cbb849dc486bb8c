#pragma once
// The objects of an HTML Help page that the compiler acts on: "New HTML
// file" objects that split one page into topics of their own, and
// "Keyword" objects of the index.

#include <string>
#include <vector>

namespace vessaro {

struct THelpPagePart {
    // Empty for the part before the first split object (the page itself).
    std::string FileName;
    std::string Title;
    // The part's text, the split object left out.
    std::string Text;
    std::vector<std::string> Keywords;
};

// The page cut at its "New HTML file" objects, each part with the keywords
// of the "Keyword" objects in it. A page without split objects is one part.
std::vector<THelpPagePart> SplitHelpPage(const std::string& page);

// What a split page takes of the page it was split from: the text before
// the title's words and the text from the title's end to the end of the
// body's start tag (the head with the template's style, the body's
// colours). Both empty when the first part has no head and body.
struct THelpPageFrame {
    std::string BeforeTitle;
    std::string AfterTitle;
};
THelpPageFrame FrameOf(const THelpPagePart& first);

// A page of its own for a part: the frame with the part's title (a minimal
// head when the frame is empty), the part, closing tags.
std::string StandAlonePage(const THelpPagePart& part, const THelpPageFrame& frame);

// The page that was split, as the help file holds it beside its split
// pages: its first part (head and redirect to the first topic), closed, so
// a contents entry or link to it still leads to the topic while the
// topics' text is compiled once.
std::string ContainerPage(const THelpPagePart& first);

}  // namespace vessaro
