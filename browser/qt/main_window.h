#pragma once
// The browser's main window: the pages of lists over the main window's
// model, the diagram page with the diagram box (the painted view on a
// hidden page), the menus, the dockable
// toolbar with the column width, the recent-file menu, dropped files, the
// open dialog and the reload when the window becomes active. What the
// lists do is the navigation controller's; the window draws the model
// again after every handler.

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "browser/diagram_data_module.h"
#include "browser/help_displayer.h"
#include "browser/help_pages.h"
#include "browser/main_window_model.h"
#include "browser/navigation.h"
#include "browser/qt/diagram_picture_images.h"
#include "browser/see_tags.h"
#include "browser/symbol_search.h"
#include "browser/vessaro_browser.h"
#include "framework/application/recent_files.h"

class QAction;
class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QSpinBox;
class QTabWidget;
class QToolBar;

namespace vessaro {

class TBrowserDiagramBoxWidget;
class TBrowserDiagramWidget;
class TBrowserHelpReaderWait;
class TBrowserInspectorWindow;
class TBrowserSearchWindow;
class TBrowserStatisticsWindow;
class TBrowserListWidget;
class TBrowserStatusReporter;
class TRecentFilesMenu;
class TVessaroBrowserSettings;

inline constexpr const char* kBrowserCaption = "Vessaro Browser";
inline constexpr const char* kBrowserApplicationTitle = "Vessaro Runtime Browser";
inline constexpr const char* kBrowserPlacementKey = "\\Software\\Orvikdata\\VessaroBrowser\\1.0\\MainForm";
inline constexpr const char* kBrowserToolbarsKey = "\\Software\\Orvikdata\\VessaroBrowser\\1.0\\Toolbars";
inline constexpr const char* kBrowserRecentGroup = "MRU Items";
inline constexpr int kBrowserRecentFiles = 9;
// The open dialog's filter: a build writes ".q4r", so any case matches.
inline constexpr const char* kBrowserOpenFilter = "Vessaro runtime|*.[Qq]4[Rr]";

class TBrowserMainWindow final : public QMainWindow {
public:
    // The settings are not owned and must outlive the window. The window
    // restores its placement and toolbar and installs its help target.
    explicit TBrowserMainWindow(TVessaroBrowserSettings& settings, QWidget* parent = nullptr);
    ~TBrowserMainWindow() override;

    // The end of start-up: the column width is applied, the up-down
    // control and dropping files are enabled.
    void Start();
    // Opens the database into the window; true when it opened.
    bool Connect(const std::string& fileName);
    void DropFiles(const QStringList& files);
    // The page with the caption becomes the current one; false when none.
    bool ShowPage(const QString& caption);
    // What a double click on the class in "Classes" shows, without the
    // jump to its topic; false when the database has no such class.
    bool ShowClassWithoutTopic(const std::string& name);
    // Saves placement and toolbar under the browser's keys.
    void SaveLayout();
    // "Find Symbol...": the search window, made at the first call.
    TBrowserSearchWindow* OpenSearch();
    // The search window; null until the first "Find Symbol...".
    TBrowserSearchWindow* SearchWindow() const;
    // "Class Inspector...": the inspector, made when none is open, with the
    // open table.
    TBrowserInspectorWindow* OpenInspector();
    // The open inspector; null while none is.
    TBrowserInspectorWindow* Inspector() const;
    // "Show Statistics...": the window with the last good opening's figures.
    TBrowserStatisticsWindow* ShowStatistics();
    TBrowserStatisticsWindow* StatisticsWindow() const { return statistics_; }
    Tq4rbSearchDialog& SearchDialog() { return searchDialog_; }
    TQ4R_OA_Application& Automation() { return automation_; }
    // The popup command "Insert <See> tag in editor" of the list.
    void InsertSeeTag(TBrowserList& list);

    TBrowserMainWindowModel& Model() { return model_; }
    TBrowserNavigation& Navigation() { return navigation_; }
    TL1HelpDisplayer& HelpDisplayer() { return help_; }
    TBrowserHelpPageTarget& HelpTarget() { return helpTarget_; }
    // The wait while a jump reads a help file's pages, with its busy dialog.
    TBrowserHelpReaderWait& HelpReaderWait() { return *readerWait_; }
    TqsRecentFileList& RecentFiles() { return recent_; }
    TBrowserListWidget* ListWidget(const std::string& name) const;
    // The painted view, on its hidden page.
    TBrowserDiagramWidget* DiagramView() const { return diagramView_; }
    // The diagram box the diagram page shows, and its data module.
    TBrowserDiagramBoxWidget* DiagramBox() const { return diagramBox_; }
    TdmQ4Diagram& DiagramModule() { return diagramModule_; }
    // The "Diagram" button's menu: "Save As..." and "Copy to Clipboard".
    QMenu* PictureMenu() const { return pictureMenu_; }
    // Draws the model and the controller's state again.
    void RefreshFromModel();
    // Where Help Topics finds the manual (manual/ in it): the program's
    // directory unless a test sets another.
    void SetProgramDirectory(std::string directory) { programDirectory_ = std::move(directory); }

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    template <class Command>
    void Run(Command&& command);
    void MakeMenus();
    void MakeToolbar();
    QWidget* MakeUnitsPage();
    QWidget* MakeDiagramPage();
    QWidget* MakeListPage(TBrowserList& list);
    TBrowserListWidget* MakeList(TBrowserList& list, const char* hint = nullptr);
    void WireModel();
    void OpenWithDialog();
    void ColumnWidthEdited(const QString& text);
    void RestoreLayout();
    void ApplyGlyphs();
    void WireWindows();
    void WireDiagramBox();
    void MakePictureMenu(QAction* button);

    std::string programDirectory_;

    TVessaroBrowserSettings& settings_;
    TqsVessaroBrowser browser_;
    TBrowserMainWindowModel model_;
    TL1HelpDisplayer help_;
    TBrowserHelpPageTarget helpTarget_;
    std::unique_ptr<TBrowserHelpReaderWait> readerWait_;
    TBrowserNavigation navigation_;
    TqsRecentFileList recent_;
    std::unique_ptr<TRecentFilesMenu> recentMenu_;
    std::unique_ptr<TBrowserStatusReporter> status_;

    std::vector<TBrowserListWidget*> lists_;
    QTabWidget* pages_ = nullptr;
    QTabWidget* unitTabs_ = nullptr;
    QTabWidget* classMemberTabs_ = nullptr;
    QTabWidget* interfaceMemberTabs_ = nullptr;
    QTabWidget* diagramTabs_ = nullptr;
    QComboBox* zoom_ = nullptr;
    QButtonGroup* direction_ = nullptr;
    QButtonGroup* actor_ = nullptr;
    TBrowserDiagramWidget* diagramView_ = nullptr;
    TdmQ4Diagram diagramModule_;
    TQtDiagramClipboard clipboard_;
    TBrowserDiagramBoxWidget* diagramBox_ = nullptr;
    QMenu* pictureMenu_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    QLineEdit* columnWidth_ = nullptr;
    QSpinBox* columnUpDown_ = nullptr;
    QAction* showStatistics_ = nullptr;
    QAction* statisticsButton_ = nullptr;
    Tq4rbSearchDialog searchDialog_;
    QPointer<TBrowserSearchWindow> searchWindow_;
    QPointer<TBrowserInspectorWindow> inspector_;
    TBrowserStatisticsWindow* statistics_ = nullptr;
    TQ4R_OA_Application automation_;
    TBrowserSeeTagCommands seeTags_;
    bool started_ = false;
    bool layoutSaved_ = false;
    bool shown_ = false;
};

}  // namespace vessaro
