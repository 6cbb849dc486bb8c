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
    const std::string anchor = bookmark.empty() ? std::string() : "#" + std::string(bookmark);
    if (inPage && !anchor.empty()) return anchor;
    if (topicID.empty()) return {};
    return std::string(topicID) + ".htm" + anchor;
}

}  // namespace vessaro
