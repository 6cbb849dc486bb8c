// Topic ids as links of WinHelp and HTML.

#include "output/topics/hyperlink_translators.h"

#include "foundation/base/errors.h"

namespace vessaro {

std::string TVessaro_WinHelp_HyperLinkTranslator::TranslateToHyperLink(std::string_view topicID,
                                                                       std::string_view bookmark, bool inPage) {
    if (!bookmark.empty() || inPage)
        RaiseAssertionFailed("L1Vessaro_LinkTranslators", __LINE__,
                             "TVessaro_WinHelp_HyperLinkTranslator.TranslateToHyperLink, case not implemented yet.");
    return std::string(topicID);
}

std::string TVessaro_HTMLHelp_HyperLinkTranslator::TranslateToHyperLink(std::string_view topicID,
                                                                        std::string_view bookmark, bool inPage) {
    // A topic id of a place inside a page (a database column's) holds the
    // page's id, "#" and the anchor: the page is the part before it.
    if (bookmark.empty()) {
        const std::size_t hash = topicID.find('#');
        if (hash != std::string_view::npos) {
            bookmark = topicID.substr(hash + 1);
            topicID = topicID.substr(0, hash);
        }
    }
    const std::string anchor = bookmark.empty() ? std::string() : "#" + std::string(bookmark);
    if (inPage && !anchor.empty()) return anchor;
    if (topicID.empty()) return {};
    return std::string(topicID) + ".htm" + anchor;
}

}  // namespace vessaro
