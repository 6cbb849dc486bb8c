#pragma once
// The link translators every output uses: a symbol to its topic id, a topic
// id to a link of one output format, a symbol straight to a link, and the
// question whether an output holds a topic.

#include <string>
#include <string_view>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"

namespace vessaro {

class TqsSymbolName;

class IVessaro_SymbolLinkTranslator : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{134AE0CF-90B4-4559-8BD1-4ABE35047244}");
    virtual std::string SymbolToTopicID(const TqsSymbolName& symbol) = 0;
};

class IVessaro_HyperLinkTranslator : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{544AB342-499E-11D3-963E-000000000000}");
    // The bookmark may be empty; inPage asks for a link within the page.
    virtual std::string TranslateToHyperLink(std::string_view topicID, std::string_view bookmark, bool inPage) = 0;
};

class IVessaro_CombinedLinkTranslator : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{CFBB7DCB-D264-43C4-A699-DC25D484F861}");
    // Empty when the symbol has no link. May resolve the symbol in place.
    virtual std::string SymbolToHyperLink(TqsSymbolName& symbol) = 0;
};

// The topics one output holds (its topic structure answers).
class IVessaro_HelpFileInfo : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{0E6D6A52-5C0B-4B7A-9E43-6E1F3D0B8C21}");
    virtual bool HasTopic(std::string_view topicID) = 0;
};

// What a piece of work asks of the library's symbols and the output's
// topics, told while installed on its thread: a topic file's pages note it,
// so that they may stand after the library changed when every answer does
// (output/htmlconvert/page_link_lookups.h).
class LinkLookups {
public:
    virtual ~LinkLookups() = default;
    // A symbol as asked, its link (empty: none) and the symbol as the
    // translator left it.
    virtual void SymbolLink(const TqsSymbolName& asked, const std::string& link, const TqsSymbolName& left) = 0;
};
// The lookups installed on this thread; nullptr when none.
extern constinit thread_local LinkLookups* currentLinkLookups;

// Registry categories of the translators; each holds "Standard".
inline constexpr const char* kSymbolLinkTranslatorsCategory = "BuildProcess/Symbollinktranslators";
inline constexpr const char* kHyperlinkTranslatorsCategory = "BuildProcess/Hyperlinktranslators";

}  // namespace vessaro
