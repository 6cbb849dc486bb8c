// See elements' links made once per symbol, their questions noted per page.

#include "output/htmlconvert/see_link_memo.h"

#include <functional>

#include "output/htmlconvert/page_link_lookups.h"

namespace vessaro {

namespace {
// Enough for the symbols of a large library; past it links are made as they
// come.
constexpr std::size_t kMostLinks = 1 << 18;
}  // namespace

// Multiplying after each xor makes a part's position count: with xor alone, equal outer and middle
// names would cancel out.
std::size_t SeeLinkMemo::Hash::operator()(const SeeLinkSymbol& symbol) const {
    const std::hash<std::string_view> hash;
    std::size_t h = static_cast<std::size_t>(symbol.kind);
    for (const std::string_view part : {symbol.outer, symbol.middle, symbol.inner, symbol.linkText})
        h = (h ^ hash(part)) * 0x9E3779B97F4A7C15ULL;
    return h;
}

MadeSeeLink* SeeLinkMemo::Find(const TqsSymbolName& symbol) {
    const auto found = links_.find(SeeLinkSymbol::Of(symbol));
    return found == links_.end() ? nullptr : &found->second;
}

// Returns null once 262144 links are held, even for a symbol already among them, so the caller
// must manage without an entry. Below that, an existing entry is left untouched.
MadeSeeLink* SeeLinkMemo::Add(const TqsSymbolName& symbol) {
    if (links_.size() >= kMostLinks) return nullptr;
    Key key{symbol.Kind, symbol.OuterName, symbol.MiddleName, symbol.InnerName, symbol.LinkText};
    return &links_.try_emplace(std::move(key)).first->second;
}

// Records what the symbol became, for LeaveIn to repeat on another. When nothing changed, only the
// flag is set and LeaveIn does nothing.
void MadeSeeLink::Leave(const TqsSymbolName& asked, const TqsSymbolName& left) {
    leftAsAsked = SeeLinkSymbol::Of(asked) == SeeLinkSymbol::Of(left);
    if (leftAsAsked) return;
    leftKind = left.Kind;
    leftOuter = left.OuterName;
    leftMiddle = left.MiddleName;
    leftInner = left.InnerName;
    leftLinkText = left.LinkText;
}

void MadeSeeLink::LeaveIn(TqsSymbolName& symbol) const {
    if (leftAsAsked) return;
    symbol.Kind = leftKind;
    symbol.OuterName = leftOuter;
    symbol.MiddleName = leftMiddle;
    symbol.InnerName = leftInner;
    symbol.LinkText = leftLinkText;
}

// Places hold only for the lookups whose serial is in toldTo; another serial resets both to -1, as
// 0 counts as a place.
void MadeSeeLink::Tell() {
    PageLinkLookups* const pages = currentPageLinkLookups;
    if (!pages) return;
    if (pages->Serial() != toldTo) {
        toldTo = pages->Serial();
        symbolPlace = topicPlace = -1;
    }
    // The first telling passes the text and keeps the place Ask returns, say 5; the next to the
    // same lookups just calls AskAgain(5).
    if (symbolTold) {
        if (symbolPlace >= 0)
            pages->AskAgain(static_cast<std::uint32_t>(symbolPlace));
        else
            symbolPlace = pages->Ask(symbolQuestion);
    }
    if (topicAsked) {
        if (topicPlace >= 0)
            pages->AskAgain(static_cast<std::uint32_t>(topicPlace));
        else
            topicPlace = pages->Ask(topicQuestion);
    }
}

}  // namespace vessaro
