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

// A page of its own for a part: header with its title, the part, closing tags.
std::string StandAlonePage(const THelpPagePart& part);

}  // namespace vessaro
