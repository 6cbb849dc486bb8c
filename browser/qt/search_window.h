#pragma once
// The search window "Search Window": the search text, the show limit with
// its up-down control, a count per kind and one page of results per kind.
// Non-modal; closing it (or Escape) hides it. It draws its model and hands every edit,
// page change, double click and key to it.

#include <QWidget>
#include <array>

#include "browser/symbol_search.h"

class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;

namespace vessaro {

class TBrowserListWidget;

inline constexpr const char* kSearchWindowCaption = "Search Window";

class TBrowserSearchWindow final : public QWidget {
public:
    // The model must outlive the window.
    TBrowserSearchWindow(TBrowserSearchModel& model, QWidget* parent = nullptr);

    // Draws the model again: the limit, the counts and the active page.
    void Refresh();

    QLineEdit* SearchEdit() const { return search_; }
    QLineEdit* ShowLimitEdit() const { return limit_; }
    QTabWidget* Pages() const { return pages_; }
    TBrowserListWidget* ResultList(TSearchKind kind) const { return lists_[static_cast<int>(kind)]; }
    QLabel* CountLabel(TSearchKind kind) const { return counts_[static_cast<int>(kind)]; }

private:
    template <class Command>
    void Run(Command&& command);

    TBrowserSearchModel& model_;
    QLineEdit* search_ = nullptr;
    QLineEdit* limit_ = nullptr;
    QSpinBox* upDown_ = nullptr;
    QTabWidget* pages_ = nullptr;
    std::array<TBrowserListWidget*, kSearchKindCount> lists_{};
    std::array<QLabel*, kSearchKindCount> counts_{};
    bool refreshing_ = false;
};

}  // namespace vessaro
