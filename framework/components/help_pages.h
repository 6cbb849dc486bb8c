#pragma once
// Help on one thing the user asked about with F1 (an element of a schema, a
// property): a short page made from the documentation the program holds,
// written under the user's cache directory and opened with the desktop's
// opener, linking to the page of the user's manual that tells more.

#include <string>
#include <utility>
#include <vector>

namespace vessaro {

struct THelpItem {
    // The page's heading, such as "Element <P>".
    std::string title;
    std::string summary;
    std::string description;
    // Named lines below the text (an element's attributes), in order.
    std::vector<std::pair<std::string, std::string>> rows;
    // The manual page (in manual/ beside the program) the page links to.
    std::string manualPage;
};

// The page as HTML, every text escaped; manualPath is the file the link
// leads to.
std::string HelpItemHtml(const THelpItem& item, const std::string& manualPath);

// Writes the page as UserCacheDirectory()/help/<name>.html (name made of
// letters, digits, "-" and "_" only) and opens it. Returns the file written.
std::string OpenHelpItemPage(const std::string& name, const THelpItem& item);

}  // namespace vessaro
