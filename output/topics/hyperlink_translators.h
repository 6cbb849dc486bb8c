#pragma once
// The hyperlink translators of the output formats: how a topic id becomes a
// link in WinHelp, in HTML pages and in plain RTF.

#include "output/topics/link_translators.h"

namespace vessaro {

// The id itself; bookmarks and links within a page are not supported
// (assertion).
class TVessaro_WinHelp_HyperLinkTranslator : public TInterfacedObject, public IVessaro_HyperLinkTranslator {
public:
    std::string TranslateToHyperLink(std::string_view topicID, std::string_view bookmark, bool inPage) override;
};

// The page of the id ("<id>.htm"), with "#bookmark" behind it, or the
// bookmark alone within the page; an empty id gives nothing. Serves plain
// HTML and HTML Help.
class TVessaro_HTMLHelp_HyperLinkTranslator : public TInterfacedObject, public IVessaro_HyperLinkTranslator {
public:
    std::string TranslateToHyperLink(std::string_view topicID, std::string_view bookmark, bool inPage) override;
};

// Plain RTF has no links.
class TVessaro_PlainRTF_HyperLinkTranslator : public TInterfacedObject, public IVessaro_HyperLinkTranslator {
public:
    std::string TranslateToHyperLink(std::string_view, std::string_view, bool) override { return {}; }
};

}  // namespace vessaro
