#pragma once
// The cache window "Browse Cache Tables", a developer's window: Close and
// Refresh above four pages, each with the table's directory, name and
// description over a grid of its records; the page of parsed units adds
// "RefreshUnit" and "Delete All Records". It draws a TCacheTablesBrowser;
// the view makes it on first use and brings it back when shown again.

#include <QPointer>
#include <QWidget>

#include "sourceanalysis/cache/cache_tables_browser.h"

class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace vessaro {

class TCacheTablesWindow final : public QWidget {
public:
    // The list must outlive the window.
    explicit TCacheTablesWindow(IqsDatasetProviderList& providers, QWidget* parent = nullptr);

    TCacheTablesBrowser& Browser() { return browser_; }
    QTabWidget* Pages() const { return pages_; }
    QTableWidget* Grid(int page) const { return grids_[page]; }
    QLabel* DirectoryText(int page) const { return directories_[page]; }
    QLabel* TableNameText(int page) const { return tableNames_[page]; }
    QLabel* DescriptionText(int page) const { return descriptions_[page]; }
    QPushButton* CloseButton() const { return close_; }
    QPushButton* RefreshButton() const { return refresh_; }
    QPushButton* RefreshUnitButton() const { return refreshUnit_; }
    QPushButton* DeleteAllButton() const { return deleteAll_; }

    // Fills every page again from the tables.
    void Refresh();

private:
    void ShowPages();

    TCacheTablesBrowser browser_;
    QTabWidget* pages_;
    QPushButton* close_;
    QPushButton* refresh_;
    QPushButton* refreshUnit_ = nullptr;
    QPushButton* deleteAll_ = nullptr;
    QTableWidget* grids_[4] = {};
    QLabel* directories_[4] = {};
    QLabel* tableNames_[4] = {};
    QLabel* descriptions_[4] = {};
};

// Shows the one window (made on first use, restored when minimized) and
// fills it; Close frees it.
class TQtCacheTablesView final : public ICacheTablesView {
public:
    void Show(IqsDatasetProviderList& providers) override;
    TCacheTablesWindow* Window() const { return window_; }

private:
    QPointer<TCacheTablesWindow> window_;
};

}  // namespace vessaro
