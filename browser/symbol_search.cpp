// The symbol search: prepared names, their filter and the result lists.

#include "browser/symbol_search.h"

#include "browser/list_box_routines.h"
#include "foundation/base/ansi_text.h"
#include "foundation/base/int_conversion.h"
#include "foundation/host/wait_cursor.h"

namespace vessaro {

// Keeps searchable copies of seven symbol lists and fills result lists from them. A new search
// text runs through the filters of all kinds, which sets their match counts, but only the active
// page's result list is filled; the others wait until their page is opened. The dialog holds the
// sources, events and limit and hands them to the window model before loading, because loading
// reads the sources.
TL0PreProcessedName::TL0PreProcessedName(std::string name) : Name(std::move(name)) {
    // "Create (TFoo)" gets the key "CREATE", so text after the blank is shown but never searched.
    // A name without a blank is used whole.
    Key = UpperCase(Name.substr(0, Name.find(' ')));
}

bool TL0PreProcessedName::Test(const std::string& upperSearch) {
    Matches = Key.find(upperSearch) != std::string::npos;
    return Matches;
}

TL0PreProcessedNames::TL0PreProcessedNames(TBrowserList& target, std::string& countLabel, const int& showLimit)
    : target_(target), countLabel_(countLabel), showLimit_(showLimit) {}

// Appends to what is there, which is why Rebuild clears the items first.
void TL0PreProcessedNames::Load(const TStringList& strings) {
    items_.reserve(static_cast<size_t>(strings.Count()));
    for (int i = 0; i < strings.Count(); ++i) items_.emplace_back(strings[i]);
}

void TL0PreProcessedNames::Reload() {
    if (Source) Load(Source->Items());
}

void TL0PreProcessedNames::Rebuild() {
    items_.clear();
    Reload();
}

int TL0PreProcessedNames::Filter(const std::string& search) {
    int count = 0;
    if (search.empty()) {
        count = static_cast<int>(items_.size());
    } else {
        const std::string upper = UpperCase(search);
        for (TL0PreProcessedName& item : items_)
            if (item.Test(upper)) ++count;
    }
    matchCount_ = count;
    countLabel_ = count >= 1 ? std::to_string(count) : std::string();
    return count;
}

void TL0PreProcessedNames::ShowWhenFew() {
    // The limit itself still counts as few: with a limit of 50, 50 matches are listed and 51 empty
    // the list.
    if (showLimit_ < matchCount_)
        target_.Clear();
    else
        ShowResults(target_);
}

void TL0PreProcessedNames::ShowResults(TBrowserList& target) {
    const int sourceCount = Source ? Source->Items().Count() : 0;
    target.Clear();
    // When everything matches, the source list is copied as it is. An empty search relies on this,
    // since it counts all items without setting their flags.
    if (Source && matchCount_ == sourceCount) {
        target.Items().Assign(Source->Items());
        return;
    }
    for (const TL0PreProcessedName& item : items_)
        if (item.Matches) target.Items().Add(item.Name);
}

TBrowserSearchModel::TBrowserSearchModel()
    : results_{TBrowserList{"lstRoutines", 0},   TBrowserList{"lstInterfaces", 0}, TBrowserList{"lstTypes", 0},
               TBrowserList{"lstClasses", 0},    TBrowserList{"lstProperties", 0}, TBrowserList{"lstMethods", 0},
               TBrowserList{"lstEvents", 0}} {
    for (int i = 0; i < kSearchKindCount; ++i) {
        // Each names object keeps references to its result list, its count text and the shared
        // limit, so a changed limit reaches all seven without being passed on.
        names_[i] = std::make_unique<TL0PreProcessedNames>(results_[i], counts_[i], showLimit_);
        const auto kind = static_cast<TSearchKind>(i);
        results_[i].OnDoubleClick = [this, kind](TBrowserList&) { ResultDoubleClick(kind); };
    }
}

void TBrowserSearchModel::Shown() { showLimitText_ = std::to_string(showLimit_); }

void TBrowserSearchModel::Search(const std::string& text) {
    for (auto& names : names_) names->Filter(text);
    ShowCurrentPage();
}

void TBrowserSearchModel::ShowCurrentPage() {
    // A page number outside the kinds shows nothing instead of indexing past the array.
    if (activePage_ >= 0 && activePage_ < kSearchKindCount) names_[activePage_]->ShowWhenFew();
}

void TBrowserSearchModel::LoadAll() {
    const WaitCursorScope wait;
    for (auto& names : names_) names->Reload();
}

void TBrowserSearchModel::RebuildAll() {
    {
        // The block ends the wait cursor before the search runs again with the last typed text.
        const WaitCursorScope wait;
        for (auto& names : names_) names->Rebuild();
    }
    Search(searchText_);
}

void TBrowserSearchModel::SearchTextChanged(const std::string& text) {
    searchText_ = text;
    Search(text);
}

void TBrowserSearchModel::PageChanged(int page) {
    activePage_ = page;
    ShowCurrentPage();
}

void TBrowserSearchModel::ShowLimitTextChanged(const std::string& text) {
    showLimitText_ = text;
    // A text being typed ("", "-") is no number yet: the old limit stays.
    int limit = 0;
    if (!TryStrToInt(text, limit)) return;
    showLimit_ = limit;
    ShowCurrentPage();
}

void TBrowserSearchModel::ResultDoubleClick(TSearchKind kind) {
    TBrowserList& list = Results(kind);
    if (GetSelectedListItemText(list).empty()) return;
    // An empty std::function would throw when called, so a kind without an event is skipped.
    if (TSearchSelectEvent& event = OnSelect(kind)) event(list);
}

bool TBrowserSearchModel::ResultKeyDown(TSearchKind kind, int key) {
    return L0InvokeListBoxDblClickOnEnterOrSpace(Results(kind), key);
}

void Tq4rbSearchDialog::Execute() {
    if (window_) {
        ApplyToWindow(*window_);
    } else {
        window_ = std::make_unique<TBrowserSearchModel>();
        // The sources must be set before LoadAll, which skips a kind whose source is null. Later
        // calls apply them again but do not reload the names; Refresh does that.
        ApplyToWindow(*window_);
        window_->LoadAll();
    }
    window_->Shown();
    if (showWindow) showWindow(*window_);
}

bool Tq4rbSearchDialog::Refresh() {
    if (!window_) return false;
    window_->RebuildAll();
    return true;
}

void Tq4rbSearchDialog::ApplyToWindow(TBrowserSearchModel& window) {
    for (int i = 0; i < kSearchKindCount; ++i) {
        const auto kind = static_cast<TSearchKind>(i);
        window.Names(kind).Source = Sources[i];
        window.OnSelect(kind) = Events[i];
    }
    window.SetShowLimit(ShowLimit);
}

}  // namespace vessaro
