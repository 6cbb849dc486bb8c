#pragma once
// The symbol search window without its widgets: the prepared names of each
// symbol kind, their filter by part of a name, the result lists with their
// counts, and the dialog component that ties the window to the main
// window's table-wide lists and double clicks.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "browser/list_controls.h"

namespace vessaro {

// One entry of a main-window list, prepared for the search: the key is the
// text before the first blank, in upper case.
class TL0PreProcessedName {
public:
    explicit TL0PreProcessedName(std::string name);
    // Matches := the upper-case search text occurs in the key.
    bool Test(const std::string& upperSearch);

    std::string Name;
    std::string Key;
    bool Matches = false;
};

// The prepared names of one symbol kind with the list they come from, the
// result list they fill and the count text they set.
class TL0PreProcessedNames {
public:
    TL0PreProcessedNames(TBrowserList& target, std::string& countLabel, const int& showLimit);

    void Load(const TStringList& strings);
    // Load from Source when there is one.
    void Reload();
    void Rebuild();
    // The number of matches; an empty text matches everything (the flags
    // stay as they are). The count text is empty when nothing matches.
    int Filter(const std::string& search);
    // Lists the matches unless there are more than the show limit.
    void ShowWhenFew();
    void ShowResults(TBrowserList& target);

    const std::vector<TL0PreProcessedName>& Items() const { return items_; }
    int MatchCount() const { return matchCount_; }
    // The main window's list of that kind; not owned, may be null.
    TBrowserList* Source = nullptr;

private:
    std::vector<TL0PreProcessedName> items_;
    TBrowserList& target_;
    std::string& countLabel_;
    const int& showLimit_;
    int matchCount_ = 0;
};

// The kinds in the order of the window's pages.
enum class TSearchKind { Routine, Interface, Type, Class, Property, Method, Event };
inline constexpr int kSearchKindCount = 7;
inline constexpr const char* kSearchPageCaptions[kSearchKindCount] = {"Routine",  "Interface", "Type", "Class",
                                                                      "Property", "Method",    "Event"};
inline constexpr int kMinShowLimit = 1;
inline constexpr int kMaxShowLimit = 10000;

using TSearchSelectEvent = std::function<void(TBrowserList& sender)>;

// The search window's logic: its search text, show limit, active page,
// the seven result lists and count labels, and the selection events.
class TBrowserSearchModel {
public:
    TBrowserSearchModel();
    TBrowserSearchModel(const TBrowserSearchModel&) = delete;
    TBrowserSearchModel& operator=(const TBrowserSearchModel&) = delete;

    int ShowLimit() const { return showLimit_; }
    void SetShowLimit(int value) { showLimit_ = value; }
    const std::string& ShowLimitText() const { return showLimitText_; }
    // The window shows: the limit edit takes the limit.
    void Shown();

    void Search(const std::string& text);
    void ShowCurrentPage();
    void LoadAll();
    void RebuildAll();

    // The window's edits and page control.
    void SearchTextChanged(const std::string& text);
    const std::string& SearchText() const { return searchText_; }
    void PageChanged(int page);
    int ActivePage() const { return activePage_; }
    // A text that is no integer keeps the limit, silently.
    void ShowLimitTextChanged(const std::string& text);
    // A double click in a result list: its event, when an item is selected.
    void ResultDoubleClick(TSearchKind kind);
    // Enter or Space act as a double click; true when it ran.
    bool ResultKeyDown(TSearchKind kind, int key);

    TL0PreProcessedNames& Names(TSearchKind kind) { return *names_[Index(kind)]; }
    TBrowserList& Results(TSearchKind kind) { return results_[Index(kind)]; }
    const std::string& CountLabel(TSearchKind kind) const { return counts_[Index(kind)]; }
    TSearchSelectEvent& OnSelect(TSearchKind kind) { return events_[Index(kind)]; }

private:
    static int Index(TSearchKind kind) { return static_cast<int>(kind); }

    int showLimit_ = 50;
    std::string showLimitText_;
    std::string searchText_;
    int activePage_ = 0;
    std::array<TBrowserList, kSearchKindCount> results_;
    std::array<std::string, kSearchKindCount> counts_;
    std::array<std::unique_ptr<TL0PreProcessedNames>, kSearchKindCount> names_;
    std::array<TSearchSelectEvent, kSearchKindCount> events_;
};

// The component the main window holds: the sources, the events and the
// limit, applied to the window, which it makes at the first Execute.
class Tq4rbSearchDialog {
public:
    int ShowLimit = 50;
    std::array<TBrowserList*, kSearchKindCount> Sources{};
    std::array<TSearchSelectEvent, kSearchKindCount> Events;
    // Shows the window (made by the window's maker) once it holds the model.
    std::function<void(TBrowserSearchModel& model)> showWindow;

    // Makes the model on the first call (loaded from the sources), applies
    // the sources, events and limit, then shows the window.
    void Execute();
    // Rebuilds the names and searches again when the window exists; true
    // when it did.
    bool Refresh();
    void ApplyToWindow(TBrowserSearchModel& window);
    // Null until the first Execute.
    TBrowserSearchModel* Window() const { return window_.get(); }

private:
    std::unique_ptr<TBrowserSearchModel> window_;
};

}  // namespace vessaro
