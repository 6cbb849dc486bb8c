#pragma once
// The dead links of a directory of pages: every href of the pages below it
// (".htm", ".html", ".hhc") that names no file there, or no anchor ("name"
// or "id") of the page it names. Hrefs with a scheme ("http:", "mailto:")
// are counted but not followed.

#include <string>
#include <vector>

namespace vessaro {

struct TDeadLinkReport {
    struct TDeadLink {
        // The page, relative to the directory, with "/".
        std::string Page;
        std::string Href;
    };
    int LinkCount = 0;
    std::vector<TDeadLink> DeadLinks;
    // "<page>: <problem>" for each page the markup tokenizer cannot read.
    std::vector<std::string> Unreadable;
};

// File names are compared as they are (case-sensitive), as a browser on
// this system finds them.
TDeadLinkReport FindDeadLinks(const std::string& directory);

}  // namespace vessaro
