#pragma once
// The links of See elements, made once per symbol in a conversion by one
// builder: the class pages of a library list the same inherited members
// hundreds of times, and a symbol's link and its topic's spelling are the
// output's answers, the same for every page (AskedOfTheOutput in
// page_link_lookups.h). The questions they ask are still noted for each page.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "sourceanalysis/model/symbol_name.h"

namespace vessaro {

class PageLinkLookups;

// A symbol as a See element names it (its link text included).
struct SeeLinkSymbol {
    TqsSymbolKind kind = TqsSymbolKind::Unit;
    std::string_view outer, middle, inner, linkText;
    static SeeLinkSymbol Of(const TqsSymbolName& symbol) {
        return {symbol.Kind, symbol.OuterName, symbol.MiddleName, symbol.InnerName, symbol.LinkText};
    }
    bool operator==(const SeeLinkSymbol&) const = default;
};

// What making the link of one symbol gave and told.
struct MadeSeeLink {
    // The symbol as making the link left it, when not as asked.
    bool leftAsAsked = true;
    TqsSymbolKind leftKind = TqsSymbolKind::Unit;
    std::string leftOuter, leftMiddle, leftInner, leftLinkText;
    // The page's text for the element.
    std::string html;
    // The question of the link translator's note of the symbol, if it gave
    // one (none: unwritable).
    bool symbolTold = false;
    std::optional<std::string> symbolQuestion;
    // The question of the topic id looked up in the topic structure, if one was.
    bool topicAsked = false;
    std::optional<std::string> topicQuestion;
    // The page lookups last told (their Serial) and the places they gave
    // the questions there: the same file's pages ask them again unhashed.
    std::uint64_t toldTo = 0;
    std::int64_t symbolPlace = -1, topicPlace = -1;

    void Leave(const TqsSymbolName& asked, const TqsSymbolName& left);
    // Sets the symbol (as asked) as making the link left it.
    void LeaveIn(TqsSymbolName& symbol) const;
    // Notes the questions with the page lookups installed on this thread
    // (installed for symbol links too, or none is), in the order making the
    // link asked them.
    void Tell();
};

class SeeLinkMemo {
public:
    MadeSeeLink* Find(const TqsSymbolName& symbol);
    // The symbol's entry (made empty when new); nullptr once the memo is full.
    MadeSeeLink* Add(const TqsSymbolName& symbol);
    void Clear() { links_.clear(); }

private:
    struct Key {
        TqsSymbolKind kind;
        std::string outer, middle, inner, linkText;
        SeeLinkSymbol View() const { return {kind, outer, middle, inner, linkText}; }
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(const SeeLinkSymbol& symbol) const;
        std::size_t operator()(const Key& key) const { return (*this)(key.View()); }
    };
    struct Equal {
        using is_transparent = void;
        bool operator()(const Key& a, const Key& b) const { return a.View() == b.View(); }
        bool operator()(const SeeLinkSymbol& a, const Key& b) const { return a == b.View(); }
        bool operator()(const Key& a, const SeeLinkSymbol& b) const { return a.View() == b; }
    };
    std::unordered_map<Key, MadeSeeLink, Hash, Equal> links_;
};

}  // namespace vessaro
