// vessaro-screens: builds each window over a small fixture, lets it paint
// and writes DIR/NAME.png, so whoever changes a window can look at it.
//   vessaro-screens [--dark] DIR [NAME...]   the windows named, or all;
//                                   --dark under a dark palette
//   vessaro-screens --list          names the windows
//   vessaro-screens --check DIR [NAME...]   every listed window's (or each
//                                   named one's) PNG exists and is not of one colour

#include <QApplication>
#include <QMouseEvent>
#include <QRadioButton>
#include <QComboBox>
#include <QPushButton>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/logview/log_viewer.h"
#include "foundation/logview/sample_log.h"
#include "foundation/markup/builtin_schemas.h"
#include "foundation/markup/document_loading.h"
#include "foundation/markup/markup_parser_registration.h"
#include "foundation/qt/application.h"
#include "foundation/qt/program_icon.h"
// The diagram kit's sheet.
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include "browser/diagramkit/edge.h"
#include "browser/diagramkit/objects/adjacent.h"
#include "browser/diagramkit/objects/handle.h"
#include "browser/diagramkit/vertex.h"
#include "browser/diagramkit/styles/vertex_style.h"
#include "browser/diagramkit/values/colors.h"
#include "browser/diagramkit/values/scaling.h"
#include "foundation/qt/qt_canvas.h"
#include "foundation/qt/log_viewer_window.h"
#include "foundation/qt/qt_host.h"
#include "framework/actions/simple_action.h"
#include "framework/messages/error_viewer.h"
#include "framework/messages/message_highlighters.h"
#include "framework/qt/directory_set_dialog.h"
#include "framework/qt/debug_viewer_windows.h"
#include "framework/qt/install_windows.h"
#include "framework/qt/message_grid_widget.h"
#include "framework/qt/property_inspector.h"
#include "framework/qt/retry_window.h"
#include "framework/qt/sample_viewers.h"
#include "framework/qt/sample_messages.h"
#include "framework/qt/sample_properties.h"
#include "framework/qt/text_control.h"
#include "framework/resources/schema_services.h"
#include "objectmodel/qt/install_windows.h"
#include "objectmodel/qt/objects_viewer_window.h"
#include "objectmodel/qt/sample_object_models.h"
#include "output/qt/install_windows.h"
#include "output/qt/simple_message_viewer_dialog.h"
#include "output/qt/table_selector_dialog.h"
#include "output/templato/templato_demo_objects.h"
#include "sourceanalysis/qt/cache_tables_window.h"
#include "sourceanalysis/qt/install_windows.h"
#include "sourceanalysis/qt/sample_cache.h"
#include "framework/qt/view_container_window.h"
#include "project/qt/build_task_viewer_window.h"
#include "project/qt/install_windows.h"
#include "project/qt/missing_files_dialog.h"
#include "project/qt/progress_window.h"
#include "project/qt/sample_tasks.h"
#include "project/project_delphi.h"
#include "project/vessaro_project.h"
#include "framework/components/component_registry.h"
#include "framework/components/resource_package_directories.h"
#include "framework/resources/resource_package_startup.h"
#include "app/vessaro/registration.h"
#include "editors/qt/qt_syntax_memo.h"
#include "editors/qt/element_inspector_window.h"
#include "editors/qt/element_picker_window.h"
#include "editors/qt/qt_xml_memo.h"
#include "editors/schemas/element_at_cursor.h"
#include "editors/schemas/schema_image_lists.h"
#include "editors/xml/xml_memo_controller.h"
#include "editors/qt/install_windows.h"
#include "editors/qt/parser_options_dialog.h"
#include <QtWidgets/QListWidget>
#include "editors/schemas/language_scripts.h"
#include "editors/schemas/script_provider.h"
#include "foundation/markup/builtin_schemas.h"
#include "foundation/markup/markup_parser_registration.h"
#include "project/outputs/outputs.h"
#include "foundation/messages/processing_messages.h"
#include "framework/components/auto_registration.h"
#include "mainwindow/actions/main_actions.h"
#include "mainwindow/reporting/main_message_grid.h"
#include "mainwindow/main_window_controller.h"
#include "framework/application/vessaro_application.h"
#include "mainwindow/qt/main_window.h"
#include <QMenu>
#include <filesystem>
#include "framework/actions/info_node_schemas.h"
#include "framework/components/component_factory.h"
#include "mainwindow/explorer/generic_tree_node_base.h"
#include "mainwindow/startup/program_startup.h"
#include "mainwindow/qt/generic_tree_widget.h"
#include "mainwindow/qt/group_bar_tree.h"
#include "mainwindow/explorer/project_explorer.h"
#include "mainwindow/qt/explorer_frame.h"
#include "mainwindow/qt/install_windows.h"
#include "mainwindow/qt/component_images_form.h"
#include "mainwindow/qt/defines_form.h"
#include "mainwindow/qt/file_list_form.h"
#include "mainwindow/qt/source_directory_forms.h"
#include "mainwindow/qt/generic_node_editor.h"
#include "framework/properties/property_system.h"
#include <QPainter>
#include <QToolBox>
// The first-run dialog, the About box and the Reopen menu.
#include <QLineEdit>
#include <QMenu>
#include "framework/application/recent_files.h"
#include "framework/properties/global_settings.h"
#include "framework/qt/recent_files_menu.h"
#include "mainwindow/startup/first_run_settings.h"
#include "mainwindow/qt/about_window.h"
#include "mainwindow/qt/first_run_dialog.h"
// The text editors' windows.
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include "editors/qt/find_dialog.h"
#include "tools/vessaro_screens_spelling.h"
#include "editors/qt/replace_dialog.h"
#include "editors/qt/text_editor_window.h"
#include "tools/vessaro_screens_previews.h"
#include "tools/vessaro_screens_xml_editor.h"
#include "tools/vessaro_screens_dark.h"
#include "editors/schemas/script_addins.h"
#include "editors/text/message_highlighter_helper.h"
#include "editors/text/text_search.h"
#include "editors/text/text_editor_addins.h"
// The XML element tree on the tree view's control.
#include "editors/qt/qt_virtual_treeview.h"
#include "editors/treeview/bitmap_images.h"
#include "foundation/files/file_io.h"
#include "editors/xml/xml_element_tree.h"
#include "foundation/markup/markup_parser.h"
#include "framework/application/main_window_host.h"
#include "framework/application/view_container.h"
#include "framework/components/addin_interfaces.h"
#include "framework/components/services.h"
// The wizards.
#include <QListWidget>
#include <QTreeWidget>
#include "mainwindow/wizards/help_project_output_wizard.h"
#include "mainwindow/qt/new_project_wizards.h"
#include "mainwindow/qt/path_edit.h"
#include "mainwindow/qt/wizard_dialogs.h"
#include "project/output_interfaces.h"
#include "output/database/db_driver_lookup.h"
#include "project/database/db_schema_docs.h"

// The browser's window.
#include <cstdlib>
#include <optional>
#include "browser/browser_settings.h"
#include "browser/diagram_data_module.h"
#include "browser/qt/diagram_box_widget.h"
#include "browser/qt/main_window.h"
#include "browser/qt/about_window.h"
#include "browser/qt/inspector_window.h"
#include "browser/qt/search_window.h"
#include "browser/qt/statistics_window.h"
#include "browser/tests/sample_database.h"
#include "platform/registry_store.h"

using namespace vessaro;

namespace {

void LetPaint(QWidget& widget) {
    widget.show();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

bool Save(QWidget& widget, const QString& file) {
    LetPaint(widget);
    return widget.grab().save(file, "PNG");
}

bool MessageGrid(const QString& file) {
    IntfPtr<TqsExpressMessageGrid> grid(new TqsExpressMessageGrid);
    grid->ShowMessages(SampleTopicMessages(IntfPtr<IqsSourceInfo>(new TqsSourceInfo("shape.xml", false, "", true))));
    TMessageGridWidget widget(*grid);
    widget.resize(640, 160);
    return Save(widget, file);
}

// A controller that can save and retry, so the window shows both enabled.
struct SampleController : TInterfacedObject, IqsSaveAndRetryController {
    void SaveText(const std::string&) override {}
    void Retry(IntfPtr<IqsSourceInfo>, const std::string&, IntfPtr<IInterface>&, int&,
               IntfPtr<IqsProcessingMessages>&) override {}
    bool CanSave() override { return true; }
    bool CanRetry() override { return true; }
    std::string GetFileName() override { return "shape.xml"; }
    bool PromptSaveOnClose() override { return false; }
};

// The retry window as the error viewer shows it, over a file with errors:
// the picture is taken inside its modal loop, then it is closed.
bool RetryWindowPicture(const QString& file) {
    QTemporaryDir dir;
    const std::string topic = dir.filePath(QStringLiteral("shape.xml")).toStdString();
    if (FILE* f = std::fopen(topic.c_str(), "wb")) {
        const std::string text = SampleTopicText();
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    IntfPtr<TqsSyntaxMemoMessageViewer> viewer(new TqsSyntaxMemoMessageViewer(std::make_shared<TQtRetryWindowRunner>()));
    viewer->SetController(IntfPtr<IqsSaveAndRetryController>(new SampleController));
    bool saved = false;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = dynamic_cast<TRetryDialog*>(QApplication::activeModalWidget())) {
            saved = Save(*dialog, file);
            dialog->done(0);
        }
    });
    viewer->ShowMessages(SampleTopicMessages(IntfPtr<IqsSourceInfo>(new TqsSourceInfo(topic, true, "", true))));
    return saved;
}

// The log manager over a log with failed tasks, warnings and a bug, on the
// bugs' page with the bug chosen in the tree.
bool LogViewerPicture(const QString& file) {
    TqsStandardLogger logger;
    FillSampleLog(logger);
    logger.SetLevel(kLogLevelDetailed);
    LogViewer viewer(logger);
    TLogViewerDialog dialog(viewer);
    LetPaint(dialog);
    dialog.Pages()->setCurrentIndex(static_cast<int>(LogPage::Bugs));
    viewer.GoToEntry(viewer.PageEntries(LogPage::Bugs).GetEntry(0));
    return Save(dialog, file);
}

// The property inspector over a set of every row kind, the source folders'
// row focused so its documentation shows.
bool PropertyInspectorPicture(const QString& file) {
    TqsPropertyInspector inspector;
    inspector.ShowProperties(SampleInspectorProperties());
    inspector.resize(520, 340);
    LetPaint(inspector);
    inspector.Grid().SetFocusedRow(3);
    inspector.Rows()->setCurrentItem(inspector.Rows()->topLevelItem(3));
    return Save(inspector, file);
}

// The directory-set dialog over two folders that exist and one that does not.
bool DirectorySetPicture(const QString& file) {
    DirectorySetEditor editor("Source directories", "/usr/share/doc;/usr/include;/no/such/folder");
    editor.Select(1);
    TDirectorySetDialog dialog(editor);
    return Save(dialog, file);
}

// ---- The windows of the cache, the object model and the output ----

// The parsing kit's retry window as a template load shows it: a template
// whose command names a property the object lacks.
bool ParsingRetryWindowPicture(const QString& file) {
    QTemporaryDir dir;
    const std::string name = dir.filePath(QStringLiteral("Page.tpl")).toStdString();
    if (FILE* f = std::fopen(name.c_str(), "wb")) {
        const std::string text = "<Template Name=\"Page\">\r\n<h1>[%Demo.Name%]</h1>\r\n[%Demo.Age%]\r\n</Template>\r\n";
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    std::ostringstream out;
    TDemoTemplatoEngine engine(out);
    engine.SetMessageViewerRunner(std::make_shared<TQtSimpleMessageViewerRunner>());
    bool saved = false;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = dynamic_cast<TSimpleMessageViewerDialog*>(QApplication::activeModalWidget())) {
            saved = Save(*dialog, file);
            dialog->done(0);
        }
    });
    try {
        engine.LoadTemplateFile(name);
    } catch (const EAbort&) {
        // The window closed with the message left: the load stops silently.
    }
    return saved;
}

// The table selection over a database of four tables and a documentation of
// three, after "Currently Documented Tables".
bool TableSelectionPicture(const QString& file) {
    RegisterMarkupParser();
    const IntfPtr<TqsSchemaLoader> loader(new TqsSchemaLoader(&TheQSSchemaDTD()));
    const std::unique_ptr<TSGML_DTD> schema = loader->LoadSchemaFromFile(
        (QCoreApplication::applicationDirPath() + QStringLiteral("/schemas/QSDatabaseSchemaDoc.schema")).toStdString());
    const IntfPtr<IqsQ4RMLDocument> driver = LoadDocumentFromString(
        "<QSDatabaseSchemaDoc><DBTables><DBTable Name=\"Customers\"/><DBTable Name=\"Invoices\"/>"
        "<DBTable Name=\"Orders\"/><DBTable Name=\"Products\"/></DBTables></QSDatabaseSchemaDoc>",
        schema.get());
    const IntfPtr<IqsQ4RMLDocument> documentation = LoadDocumentFromString(
        "<QSDatabaseSchemaDoc><DBTables><DBTable Name=\"Customers\"/><DBTable Name=\"Orders\"/>"
        "<DBTable Name=\"Suppliers\"/></DBTables></QSDatabaseSchemaDoc>",
        schema.get());
    TDBSchemaDocSyncSelectorModel model(*documentation, *driver);
    TTableSelectorDialog dialog(model);
    dialog.DocumentedButton()->click();
    return Save(dialog, file);
}

// The objects viewer over a small model, every namespace open.
bool ObjectsViewerPicture(const QString& file) {
    TSampleObjectModels sample;
    TQ4XObjectsViewerModel model;
    model.Initialize(sample.Models());
    TObjectsViewerWindow window(model);
    window.FullExpandButton()->click();
    return Save(window, file);
}

// The cache window over a cache of three parsed units, on their page.
bool CacheTablesPicture(const QString& file) {
    QTemporaryDir dir;
    TSampleCacheTables cache(dir.filePath(QStringLiteral("cache")).toStdString());
    TCacheTablesWindow window(cache.Providers());
    window.Refresh();
    window.Pages()->setCurrentIndex(TCacheTablesBrowser::kParsedDelphiUnits);
    return Save(window, file);
}

// ---- end of the windows of the cache, the object model and the output ----

// The view container and the debug viewers over the sample workbench.

// Three documents open, the middle one chosen.
bool ViewContainerPicture(const QString& file) {
    SampleWorkbench bench;
    for (const char* name : {"Shapes.pas", "Fonts.xml", "Notes.txt"})
        bench.Open(name, std::string("// ") + name + "\nunit text of the sample document\n");
    auto* window = static_cast<TViewContainerWindow*>(bench.Container()->GetControl());
    window->resize(520, 220);
    LetPaint(*window);
    bench.Container()->TabClicked(1);
    return Save(*window, file);
}

// Runs a debug viewer's simple action as the main window does.
void RunDebugAction(SampleWorkbench& bench, const char* name) {
    IntfPtr<IQ4XComponent> component = bench.DebugAction(name);
    if (auto action = Supports<IqsSimpleAction>(component->GetActiveInstance().get())) action->Execute(component.get());
}

// Modal: the picture is taken inside its loop, with the tree open.
bool ComponentsViewerPicture(const QString& file) {
    SampleWorkbench bench;
    bool saved = false;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = dynamic_cast<TComponentsViewerDialog*>(QApplication::activeModalWidget())) {
            dialog->Tree()->expandAll();
            saved = Save(*dialog, file);
            dialog->reject();
        }
    });
    RunDebugAction(bench, "showcomponentsviewer");
    return saved;
}

bool ActionBrowserPicture(const QString& file) {
    SampleWorkbench bench;
    RunDebugAction(bench, "actionviewer");
    TActionBrowserWindow* window = OpenActionBrowser();
    if (window) window->resize(980, 220);
    const bool saved = window && Save(*window, file);
    if (window) window->close();
    return saved;
}

// The "Small" list with its images.
bool ImageListViewerPicture(const QString& file) {
    SampleWorkbench bench;
    RunDebugAction(bench, "ImageListViewer");
    TImageListViewerWindow* window = OpenImageListViewer();
    if (!window) return false;
    window->Tree()->setCurrentItem(window->Tree()->topLevelItem(1));
    const bool saved = Save(*window, file);
    window->close();
    return saved;
}

// Opened through its command, on "Menu/Toolbar Images" with its own picture.
bool ImageListBrowserPicture(const QString& file) {
    SampleWorkbench bench;
    bench.ImageListBrowser().ShowAction().Execute();
    TImageListBrowserWindow* window = OpenImageListBrowser();
    return window && Save(*window, file);
}

// ---- The project's windows ----

// The progress window in the middle of a build: two tasks done (one only
// partly: the yellow face), the third running with its bar and status.
bool ProgressWindowRunning(const QString& file) {
    TBuildProgressWindow window;
    const IntfPtr<IQ4RBuildProcess_TasksForOutput> tasks = SampleTaskList();
    window.ShowTasks(*tasks);
    window.SetRowIcon(0, TTaskRowIcon::Success);
    window.SetRowIcon(1, TTaskRowIcon::Pending);
    window.SelectRow(2);
    window.SetProgressMax(12);
    window.SetProgressPosition(7);
    window.SetStatusText("SmplShapes.pas");
    const bool saved = Save(window, file);
    window.done(0);
    return saved;
}

// The progress window waiting after a run whose tasks partly failed (red
// faces); the picture is taken in its wait, then Close is clicked.
bool ProgressWindowEnded(const QString& file) {
    TBuildProgressWindow window;
    const IntfPtr<IQ4RBuildProcess_TasksForOutput> tasks = SampleTaskList();
    window.ShowTasks(*tasks);
    const TTaskRowIcon icons[] = {TTaskRowIcon::Success, TTaskRowIcon::Success, TTaskRowIcon::Failure,
                                  TTaskRowIcon::Pending, TTaskRowIcon::Failure, TTaskRowIcon::Failure};
    for (int i = 0; i < 6; ++i) window.SetRowIcon(i, icons[i]);
    window.SelectRow(-1);
    bool saved = false;
    window.WhenWaiting([&] {
        saved = Save(window, file);
        window.Button()->click();
    });
    window.RunEnded(true);
    return saved;
}

// The missing-files dialog over a project whose two units are gone.
bool MissingFilesPicture(const QString& file) {
    const IntfPtr<TVessaroProject> project(new TVessaroProject);
    TNonExistingFilesDialogModel model(*project, {"/home/lib/Source/SmplCanvas.pas", "/home/lib/Source/SmplGroups.pas"});
    TNonExistingFilesDialog dialog(model);
    return Save(dialog, file);
}

// The packages beside the program loaded as the program loads them (the
// application object over a headless main window) and the sample project,
// for the pictures that need them. They load once and stay for the process:
// a schema is prepared only once per process; they go when the program ends.
struct ProgramPackages {
    HeadlessMainWindow window;
    std::unique_ptr<ProgramStartup> startup;
    IntfPtr<TVessaroProject> project;

    ProgramPackages() {
        RegisterAllComponents();
        SetResourceProgramDirectory(QCoreApplication::applicationDirPath().toStdString());
        startup = std::make_unique<ProgramStartup>(window, TheComponentFactory());
        startup->LoadResourcePackages();
        startup->Registry().SetInteractive(false);
        project = IntfPtr<TVessaroProject>(new TVessaroProject);
        project->GetProjectFileName()->SetName(VESSARO_SOURCE_DIR "/samples/SampleLib/SampleLib.Q4RProject");
        project->Load();
    }
    ~ProgramPackages() {
        // The project's outputs and their settings hold each other.
        project->SetOutputs(nullptr);
        project = nullptr;
        window.Forget();
        startup.reset();
        SetResourceProgramDirectory("");
    }
};

ProgramPackages& TheProgramPackages() {
    static const std::unique_ptr<ProgramPackages> sample = std::make_unique<ProgramPackages>();
    return *sample;
}

// The build-task viewer over the program's own build tasks for a project
// with one plain HTML output, after "Execute!" (without running the
// tasks), on its dependency tree.
bool BuildTaskViewerPicture(const QString& file) {
    TheProgramPackages();
    bool saved = false;
    {
        const IntfPtr<TVessaroProject> project(new TVessaroProject);
        const IntfPtr<TQ4ROutputs> outputs(new TQ4ROutputs(*project));
        project->SetOutputs(outputs);
        outputs->AddNewForEngine("HTML", "PlainHTML");
        TBuildTaskViewerModel model(*project);
        model.invokeTaskExecutor = false;
        model.Execute();
        model.SetActivePage(TBuildTaskViewerModel::Page::DependencyTree);
        TBuildTaskViewerDialog dialog(model);
        dialog.resize(720, 560);
        saved = Save(dialog, file);
        project->SetOutputs(nullptr);
    }
    return saved;
}

// ---- The main window ----

// The main window over a copy of the sample project, as the program starts
// it, with a build's errors in the message panel.
bool MainWindowPicture(const QString& file) {
    TheProgramPackages();
    // The window makes an application object of its own; the packages' one
    // comes back afterwards, for the pictures after this one and the end.
    const IntfPtr<IqsQ4XApplication> q4xApp = TheQ4XApp();
    const IntfPtr<IqsQ4XApplication> theApplication = TheApplication();
    TqsQ4XApplication* const applicationObject = TheApplicationObject();
    const IntfPtr<IqsApplication> theApp = TheApp();
    QTemporaryDir dir;
    const std::string sample = dir.filePath(QStringLiteral("SampleLib")).toStdString();
    std::filesystem::copy(VESSARO_SOURCE_DIR "/samples/SampleLib", sample, std::filesystem::copy_options::recursive);
    TdmMainActions actions;
    TMainWindow window(actions, VESSARO_SOURCE_DIR "/app/vessaro");
    const IntfPtr<TqsVessaroApplication> application = CreateQ4XApplicationObject<TqsVessaroApplication>(&window);
    application->RegisterStandardCategories();
    // The pictures the packages brought (the explorer's nodes, the pages'
    // tabs) are the window's too, as they are in the program.
    // In the program the packages load into the window's own list ("16x16");
    // here they loaded into the headless window's, which the window takes.
    if (q4xApp) application->SetImageListSystem(q4xApp->GetImageListSystem());
    if (window.CommandImages()->Count() == 0)
        window.CommandImages()->AddImages(*TheProgramPackages().window.CommandImages());
    SetTheQ4XApp(application.get());
    TheApp() = IntfPtr<IqsApplication>(application.get());
    const IntfPtr<TMessageGrid_AppSpecific> grid(new TMessageGrid_AppSpecific);
    RegisterMainMessageGrid(grid);
    window.SetMessageGrid(grid);
    bool saved = false;
    {
        MainWindowController controller(true);
        window.SetController(&controller);
        window.InitGUISystem();
        window.resize(900, 640);
        LetPaint(window);
        controller.OpenProject(sample + "/SampleLib.Q4RProject");
        window.RefreshFromController();
        window.UpdateActions();
        const IntfPtr<TqsProcessingMessages> messages(new TqsProcessingMessages);
        messages->Add(TqsProcessingMessage::Create("SampleLib.topics(12): Element: <B> is not closed (</B> expected)", 0,
                                                   0, kMessageError));
        messages->Add(TqsProcessingMessage::Create("SmplShapes.pas(40): the unit doc of TSmplShape.Draw is missing", 0,
                                                   0, kMessageError));
        messages->Add(TqsProcessingMessage::Create("SmplCanvas.pas(7): \"@abstract\" is no known tag", 0, 0,
                                                   kMessageWarning));
        grid->ShowMessages(messages);
        window.SetPanelHeight(120);
        saved = Save(window, file);
        window.SetController(nullptr);
    }
    TheApp() = nullptr;
    if (application->GetAddInContainers()) application->Shutdown();
    ClearTheQ4XApp();
    TheQ4XApp() = q4xApp;
    TheApplication() = theApplication;
    TheApplicationObject() = applicationObject;
    TheApp() = theApp;
    return saved;
}

// The File menu opened, with its side bar.
bool FileMenuPicture(const QString& file) {
    TdmMainActions actions;
    TMainWindow window(actions, VESSARO_SOURCE_DIR "/app/vessaro");
    LetPaint(window);
    window.UpdateActions();
    window.FileMenu()->popup(window.mapToGlobal(QPoint(0, 20)));
    const bool saved = Save(*window.FileMenu(), file);
    window.FileMenu()->hide();
    return saved;
}

// The editors' memo over a Pascal unit of the sample library (CR LF line
// ends, uncoloured so far), a class declaration selected.
bool SyntaxMemoPicture(const QString& file) {
    TQtSyntaxMemo widget;
    TqsSyntaxMemo& memo = widget.Memo();
    memo.LoadFromFile(VESSARO_SOURCE_DIR "/samples/SampleLib/Source/SmplShapes.pas");
    const std::string text = memo.GetText();
    const size_t start = text.find("  TSmplEllipse = class");
    const size_t end = text.find("end;", start);
    if (start == std::string::npos || end == std::string::npos) return false;
    memo.SetHideSelection(false);  // shown without the focus too
    memo.SetSelection(static_cast<int>(start), static_cast<int>(end + 4 - start));
    widget.resize(640, 480);
    return Save(widget, file);
}
// The explorer's trees over the sample project (the packages of
// ProgramPackages): the project tree in a tree widget (everything expanded,
// a unit selected), or the global configuration's groups (and the mini
// tools') in the group bar.
bool ExplorerPicture(const QString& file, bool groupBar) {
    ProgramPackages& sample = TheProgramPackages();
    const IntfPtr<IqsInfoNodeTreeSchemas> schemas = TheInfoNodeSystem()->GetTreeSchemas();
    const IntfPtr<IInterface> project(sample.project.get());
    bool saved = false;
    if (groupBar) {
        const IntfPtr<IqsInfoNodeTreeSchemas> groups(new TqsInfoNodeTreeSchemas);
        groups->Add(schemas->Find("GlobalConfig"));
        for (int i = 0; MiniToolTreeSchemas() && i < MiniToolTreeSchemas()->GetCount(); ++i)
            groups->Add(MiniToolTreeSchemas()->GetItem(i));
        QToolBox bar;
        const IntfPtr<IqsGenericTrees> trees(new TqsGenericTrees);
        FillGroupBarWithMiniTools(groups.get(), trees.get(), &bar, {}, sample.window.CommandImages());
        for (int i = 0; i < trees->GetCount(); ++i) {
            trees->GetItem(i)->GetRootNode()->GetInfoNode()->SetContext(project);
            TheInfoNodeSystem()->GetTreeBuilder()->BuildTree(trees->GetItem(i).get());
        }
        bar.resize(260, 320);
        saved = Save(bar, file);
        for (int i = 0; i < trees->GetCount(); ++i) {
            trees->GetItem(i)->Clear();
            trees->GetItem(i)->Detach();
        }
    } else {
        QTreeWidget widget;
        widget.setHeaderHidden(true);
        const IntfPtr<TqsGenericTree_TreeWidget> tree(new TqsGenericTree_TreeWidget(sample.window.CommandImages()));
        tree->Attach(&widget, schemas->Find("ProjectContents"));
        tree->GetRootNode()->GetInfoNode()->SetContext(project);
        TheInfoNodeSystem()->GetTreeBuilder()->BuildTree(tree.get());
        widget.expandAll();
        if (const IntfPtr<IqsWriteableInfoNodeClass> unit = TheInfoNodeSystem()->GetNodeClasses()->Find("DelphiSourceFile"))
            tree->SelectNode(tree->GetRootNode()->FindByNodeClass(unit.get()).get());
        widget.resize(300, 480);
        saved = Save(widget, file);
        tree->Clear();
        tree->Detach();
    }
    return saved;
}

bool ExplorerProjectTreePicture(const QString& file) { return ExplorerPicture(file, false); }
bool ExplorerGroupBarPicture(const QString& file) { return ExplorerPicture(file, true); }

// ---- The project explorer frame in the main window ----

// The main window over a copy of the sample project with the explorer in
// one of three states: a source directory selected (its toolbar above an
// empty editor), the general settings selected (the generic editor), or a
// source directory's popup menu open (drawn onto the window's picture).
enum class ExplorerFrameState { SourceDirectory, GlobalSettings, GlobalEngines, Popup, Outputs, SchemaDocs, SchemaDoc };

// The node editors' fixture: two outputs (the sample's "WinHelp" removed)
// and one schema-doc entry of the "ADO 2.1" driver with a password.
void PrepareNodeEditorsProject(TVessaroProject& project) {
    const IntfPtr<IQ4ROutputs> outputs = project.GetOutputs();
    if (const IntfPtr<IQ4ROutput> winHelp = outputs ? outputs->FindByName("WinHelp") : nullptr) {
        outputs->Remove(winHelp.get());
        // It and its settings hold each other.
        winHelp->DeepRelease();
    }
    project.SetDefaultOutput(outputs ? outputs->FindByName("HTML").get() : nullptr);
    TQ4R_DBSchemaDoc* entry = project.GetDBSchemaDocs().Add("Shop");
    entry->SetSchemaName("Shop");
    entry->SetSchemaIdentifier("ShopDB");
    entry->SetDocFilename("Shop.dbSchemaDoc");
    entry->SetDriverName("ADO 2.1");
    if (const IntfPtr<IQ4XComponent> driver = TheComponentRegistry()->FindComponent("Database/Drivers", "ADO 2.1"))
        entry->SetProperties(CreateDatabaseDriverProperties(*driver));
    entry->GetProperties()->SetValueByName("Provider", "SQLite3", true);
    entry->GetProperties()->SetValueByName("User ID", "shopkeeper", true);
    entry->GetProperties()->SetValueByName("Password", "s3cret-pass", true);
    entry->GetProperties()->SetValueByName("Extra Params", "Database=/data/shop.db", true);
}

bool ExplorerFramePicture(const QString& file, ExplorerFrameState state) {
    ProgramPackages& sample = TheProgramPackages();
    // The settings the program defines at its start.
    DefineGlobalSettings(*ThePropertySystem());
    const IntfPtr<IqsQ4XApplication> q4xApp = TheQ4XApp();
    const IntfPtr<IqsQ4XApplication> theApplication = TheApplication();
    TqsQ4XApplication* const applicationObject = TheApplicationObject();
    const IntfPtr<IqsApplication> theApp = TheApp();
    QTemporaryDir dir;
    const std::string copy = dir.filePath(QStringLiteral("SampleLib")).toStdString();
    std::filesystem::copy(VESSARO_SOURCE_DIR "/samples/SampleLib", copy, std::filesystem::copy_options::recursive);
    TdmMainActions actions;
    bool saved = false;
    {
        TMainWindow window(actions, VESSARO_SOURCE_DIR "/app/vessaro");
        // The node images are those the packages loaded.
        window.Explorer()->SetImages(sample.window.CommandImages());
        const IntfPtr<TqsVessaroApplication> application = CreateQ4XApplicationObject<TqsVessaroApplication>(&window);
        application->RegisterStandardCategories();
        SetTheQ4XApp(application.get());
        TheApp() = IntfPtr<IqsApplication>(application.get());
        {
            MainWindowController controller(true);
            window.SetController(&controller);
            window.InitGUISystem();
            window.resize(1000, 700);
            LetPaint(window);
            controller.OpenProject(copy + "/SampleLib.Q4RProject");
            window.RefreshFromController();
            window.UpdateActions();
            TExplorerFrame& frame = *window.Explorer();
            ProjectExplorer& explorer = frame.Logic();
            const auto itemOf = [](const IntfPtr<IqsGenericTree>& tree, const char* classID) -> QTreeWidgetItem* {
                const IntfPtr<IqsWriteableInfoNodeClass> nodeClass = TheInfoNodeSystem()->GetNodeClasses()->Find(classID);
                const IntfPtr<IqsGenericTreeNode> node =
                    nodeClass ? tree->GetRootNode()->FindByNodeClass(nodeClass.get()) : nullptr;
                return node ? static_cast<QTreeWidgetItem*>(node->GetControlNode()) : nullptr;
            };
            QTreeWidgetItem* directory = itemOf(explorer.ProjectTree(), "DelphiSourceDirectory");
            QImage picture;
            QTreeWidgetItem* general = itemOf(explorer.GlobalTree(), "GeneralSettings");
            if (state == ExplorerFrameState::Outputs || state == ExplorerFrameState::SchemaDocs ||
                state == ExplorerFrameState::SchemaDoc) {
                if (CurrentProject()) {
                    PrepareNodeEditorsProject(*CurrentProject());
                    explorer.SetProject(IntfPtr<IInterface>(CurrentProject().get()));
                    if (state == ExplorerFrameState::Outputs) {
                        explorer.GotoProjectNode("Outputs");
                    } else if (QTreeWidgetItem* item = itemOf(explorer.ProjectTree(), state == ExplorerFrameState::SchemaDoc
                                                                                          ? "DatabaseDoc"
                                                                                          : "DatabaseDocs")) {
                        for (QTreeWidgetItem* parent = item->parent(); parent; parent = parent->parent())
                            parent->setExpanded(true);
                        frame.ProjectTreeWidget()->setCurrentItem(item);
                    }
                    LetPaint(window);
                    picture = window.grab().toImage();
                }
            } else if (!directory || !general) {
                // Nothing to show: no picture.
            } else if (state == ExplorerFrameState::GlobalSettings || state == ExplorerFrameState::GlobalEngines) {
                frame.GroupBar()->setCurrentWidget(frame.GlobalTreeWidget());
                QTreeWidgetItem* engines = itemOf(explorer.GlobalTree(), "OutputEngines");
                frame.GlobalTreeWidget()->setCurrentItem(state == ExplorerFrameState::GlobalEngines && engines ? engines
                                                                                                            : general);
                LetPaint(window);
                picture = window.grab().toImage();
            } else {
                directory->parent()->setExpanded(true);
                directory->setExpanded(true);
                QTreeWidget* tree = frame.ProjectTreeWidget();
                tree->setCurrentItem(directory);
                LetPaint(window);
                picture = window.grab().toImage();
                if (state == ExplorerFrameState::Popup) {
                    const QPoint at = tree->visualItemRect(directory).center();
                    frame.OpenPopupMenu(tree, at);
                    LetPaint(*frame.PopupMenu());
                    QPainter painter(&picture);
                    const QPoint where = window.mapFromGlobal(frame.PopupMenu()->pos());
                    painter.drawImage(where, frame.PopupMenu()->grab().toImage());
                    frame.PopupMenu()->hide();
                }
            }
            saved = !picture.isNull() && picture.save(file, "PNG");
            window.SetController(nullptr);
        }
        TheApp() = nullptr;
        if (application->GetAddInContainers()) application->Shutdown();
        ClearTheQ4XApp();
    }
    TheQ4XApp() = q4xApp;
    TheApplication() = theApplication;
    TheApplicationObject() = applicationObject;
    TheApp() = theApp;
    return saved;
}

bool ExplorerSourceDirectoryPicture(const QString& file) {
    return ExplorerFramePicture(file, ExplorerFrameState::SourceDirectory);
}
bool ExplorerGlobalSettingsPicture(const QString& file) {
    return ExplorerFramePicture(file, ExplorerFrameState::GlobalSettings);
}
bool ExplorerGlobalEnginesPicture(const QString& file) {
    return ExplorerFramePicture(file, ExplorerFrameState::GlobalEngines);
}
bool ExplorerPopupPicture(const QString& file) { return ExplorerFramePicture(file, ExplorerFrameState::Popup); }
bool OutputsEditorPicture(const QString& file) { return ExplorerFramePicture(file, ExplorerFrameState::Outputs); }
bool SchemaDocsEditorPicture(const QString& file) {
    return ExplorerFramePicture(file, ExplorerFrameState::SchemaDocs);
}
bool SchemaDocEditorPicture(const QString& file) { return ExplorerFramePicture(file, ExplorerFrameState::SchemaDoc); }

// ---- The project set-up editors in the main window ----

// The form of that class in the editor panel.
template <class Form>
Form* FormIn(QWidget& panel) {
    for (QWidget* child : panel.findChildren<QWidget*>())
        if (auto* form = dynamic_cast<Form*>(child)) return form;
    return nullptr;
}

// The main window over a copy of the sample project with the first node of
// the class (or its child of that index) selected in the project tree, so
// its editor shows; prepare runs on the editor panel once it shows. An
// empty size keeps the window's own.
bool ProjectSetupEditorPicture(const QString& file, const char* classID,
                               const std::function<void(QWidget& panel, TVessaroProject& project)>& prepare = {},
                               QSize size = QSize(1000, 700), int child = -1) {
    ProgramPackages& sample = TheProgramPackages();
    DefineGlobalSettings(*ThePropertySystem());
    const IntfPtr<IqsQ4XApplication> q4xApp = TheQ4XApp();
    const IntfPtr<IqsQ4XApplication> theApplication = TheApplication();
    TqsQ4XApplication* const applicationObject = TheApplicationObject();
    const IntfPtr<IqsApplication> theApp = TheApp();
    QTemporaryDir dir;
    const std::string copy = dir.filePath(QStringLiteral("SampleLib")).toStdString();
    std::filesystem::copy(VESSARO_SOURCE_DIR "/samples/SampleLib", copy, std::filesystem::copy_options::recursive);
    TdmMainActions actions;
    bool saved = false;
    {
        TMainWindow window(actions, VESSARO_SOURCE_DIR "/app/vessaro");
        // The node images are those the packages loaded; the grids take
        // theirs from the window's list, as in the program.
        window.CommandImages()->AddImages(*sample.window.CommandImages());
        window.Explorer()->SetImages(sample.window.CommandImages());
        const IntfPtr<TqsVessaroApplication> application = CreateQ4XApplicationObject<TqsVessaroApplication>(&window);
        application->RegisterStandardCategories();
        SetTheQ4XApp(application.get());
        TheApp() = IntfPtr<IqsApplication>(application.get());
        {
            MainWindowController controller(true);
            window.SetController(&controller);
            window.InitGUISystem();
            window.resize(size);
            LetPaint(window);
            controller.OpenProject(copy + "/SampleLib.Q4RProject");
            window.RefreshFromController();
            window.UpdateActions();
            TExplorerFrame& frame = *window.Explorer();
            auto* project = dynamic_cast<TVessaroProject*>(frame.Logic().Project().get());
            const IntfPtr<IqsWriteableInfoNodeClass> nodeClass = TheInfoNodeSystem()->GetNodeClasses()->Find(classID);
            const IntfPtr<IqsGenericTreeNode> node =
                nodeClass ? frame.Logic().ProjectTree()->GetRootNode()->FindByNodeClass(nodeClass.get()) : nullptr;
            if (project && node) {
                auto* item = static_cast<QTreeWidgetItem*>(node->GetControlNode());
                if (child >= 0) {
                    item->setExpanded(true);
                    if (QTreeWidgetItem* under = item->child(child)) item = under;
                }
                for (QTreeWidgetItem* up = item->parent(); up; up = up->parent()) up->setExpanded(true);
                frame.ProjectTreeWidget()->setCurrentItem(item);
                LetPaint(window);
                if (prepare) prepare(*frame.EditorPanelWidget(), *project);
                LetPaint(window);
                const QImage picture = window.grab().toImage();
                saved = !picture.isNull() && picture.save(file, "PNG");
            }
            window.SetController(nullptr);
        }
        TheApp() = nullptr;
        if (application->GetAddInContainers()) application->Shutdown();
        ClearTheQ4XApp();
    }
    TheQ4XApp() = q4xApp;
    TheApplication() = theApplication;
    TheApplicationObject() = applicationObject;
    TheApp() = theApp;
    return saved;
}

bool SourceDirectoriesEditorPicture(const QString& file) {
    return ProjectSetupEditorPicture(file, "DelphiSourceDirectories");
}
// The mask at "*.*", so the files that are not units show unticked.
bool SourceDirectoryEditorPicture(const QString& file) {
    return ProjectSetupEditorPicture(file, "DelphiSourceDirectory", [](QWidget& panel, TVessaroProject& project) {
        project.Delphi().SourceDirectories().Directory(0).RemoveFile("SmplCanvas.pas");
        if (auto* form = FormIn<TfrmInfoNodeEditor_DelphiSourceDirectory>(panel)) {
            form->MaskCombo()->setCurrentIndex(1);
            form->RefreshButton()->click();
        }
    });
}
bool TopicFilesEditorPicture(const QString& file) { return ProjectSetupEditorPicture(file, "topicfiles"); }
bool RTFFilesEditorPicture(const QString& file) {
    return ProjectSetupEditorPicture(file, "ExtraWinHelpRTFFiles", [](QWidget& panel, TVessaroProject& project) {
        project.GetWinHelpRTFFiles()->Add(project.GetFileNameFactory()->CreateFilename("WinHelp/Extras.rtf"));
        if (auto* form = FormIn<TfrmInfoNodeEditor_ProjectFileList>(panel)) form->Logic().FillFileListGrid();
    });
}
bool CategoryFilesEditorPicture(const QString& file) { return ProjectSetupEditorPicture(file, "categoryfiles"); }
bool DefinesEditorPicture(const QString& file) {
    return ProjectSetupEditorPicture(file, "DelphiDefines", [](QWidget& panel, TVessaroProject& project) {
        for (const char* define : {"SAMPLE_TRIAL", "USE_SHAPES", "NO_GDI"}) project.Delphi().GetDefines()->Add(define);
        if (auto* form = FormIn<TfrmInfoNodeEditor_DelphiDefines>(panel)) form->LoadFromCurrentNode();
    });
}
// SampleLib.dcr previewed.
bool ComponentImagesEditorPicture(const QString& file) {
    return ProjectSetupEditorPicture(file, "DelphiComponentImages", [](QWidget& panel, TVessaroProject&) {
        if (auto* form = FormIn<TfrmInfoNodeEditor_DelphiComponentImages>(panel)) form->Logic().ShowImages();
    });
}

// Node editors at the main window's first size (900 by 640): the first
// output's settings (the generic editor, its third row chosen, so the row's
// documentation shows below) and a source directory's units.
bool DefaultSizeOutputEditorPicture(const QString& file) {
    return ProjectSetupEditorPicture(
        file, "outputs",
        [](QWidget& panel, TVessaroProject&) {
            if (auto* form = FormIn<TfrmInfoNodeEditor_Generic>(panel))
                form->Inspector().Rows()->setCurrentItem(form->Inspector().Rows()->topLevelItem(2));
        },
        QSize(900, 640), 0);
}
bool DefaultSizeSourceDirectoryEditorPicture(const QString& file) {
    return ProjectSetupEditorPicture(file, "DelphiSourceDirectory", {}, QSize(900, 640));
}

// The first-run dialog with a compiler typed that is not there, so the
// warning shows; nothing is stored.
bool FirstRunDialogPicture(const QString& file) {
    FirstRunSettings settings(VessaroSettings());
    settings.company = "Harbour Docs";
    TFirstRunDialog dialog(settings);
    dialog.Company()->setText(QStringLiteral("Harbour Docs"));
    dialog.HelpCompiler()->setText(QStringLiteral("/opt/help/tools/hcrtf.exe"));
    return Save(dialog, file);
}

// The About box, taken inside its modal loop, then closed.
bool AboutBoxPicture(const QString& file) {
    bool saved = false;
    QTimer::singleShot(0, [&] {
        if (TAboutWindow* box = AboutBoxInstance()) {
            saved = Save(*box, file);
            box->OkButton()->click();
        }
    });
    ShowAboutBox();
    return saved;
}

// The Reopen menu over four recent projects, by file name (display mode 1);
// nothing is read from or stored in the registry.
bool ReopenMenuPicture(const QString& file) {
    TqsRecentFileList list("\\Software\\Orvikdata\\Vessaro\\1.0\\MRU Items", "Projects", 10);
    list.SetAutoSave(false);
    for (const char* project : {"/home/ann/help/Grids/Grids.Q4RProject", "/home/ann/help/Charts/Charts.Q4RProject",
                                "/srv/docs/SampleLib/SampleLib.Q4RProject", "/home/ann/help/Shapes/Shapes.Q4RProject"})
        list.Add(project);
    list.SetMode(TqsRecentFileList::FileName);
    QMenu menu(QStringLiteral("Reopen"));
    TRecentFilesMenu reopen(list);
    reopen.SetMenu(&menu);
    menu.adjustSize();
    return Save(menu, file);
}

// The memo over a unit of the sample library, coloured by the Pascal script.
bool ScriptPascalPicture(const QString& file) {
    TQtSyntaxMemo widget;
    widget.Memo().LoadFromFile(VESSARO_SOURCE_DIR "/samples/SampleLib/Source/SmplShapes.pas");
    widget.SetColouring(LanguageScriptParser("Pascal"));
    widget.resize(640, 480);
    return Save(widget, file);
}

// A topic file coloured by the script generated from the help-source schema.
bool ScriptTopicPicture(const QString& file) {
    RegisterMarkupParser();
    ScriptProviderHooks hooks;
    hooks.findSchema = [](const std::string& name) -> TSGML_DTD* {
        return name == "QSHelpSource" ? &TheHelpSourceDTD() : nullptr;
    };
    TqsSyntaxMemoScriptProvider provider(hooks);
    IntfPtr<TqsScriptParser> parser = provider.GetParser("QSHelpSource");
    if (!parser) return false;
    TQtSyntaxMemo widget;
    widget.Memo().LoadFromBytes(
        "<!-- A topic of the sample library -->\r\n"
        "<Topic ID=\"SmplShapes.TSmplEllipse\">\r\n"
        "  <Title>TSmplEllipse</Title>\r\n"
        "  <Summary>An ellipse inside its bounds &amp; its <b>pen</b>.</Summary>\r\n"
        "  <Description>\r\n"
        "    <P>Draws with <Link Target=\"TSmplShape.Pen\">Pen</Link>; see <Unknown Kind=\"x\"/>.</P>\r\n"
        "  </Description>\r\n"
        "</Topic>\r\n");
    widget.SetColouring(parser);
    widget.resize(640, 240);
    return Save(widget, file);
}

// --- The XML memo's pick list and element inspector over a topic file ---

const char* const kXMLTopicSample =
    "<!DOCTYPE QSHelpSource>\r\n"
    "<QSHelpSource>\r\n"
    "<TopicBook Title=\"Shapes\">\r\n"
    "  <Topic ID=\"SmplShapes.TSmplEllipse\" Title=\"TSmplEllipse\" K=\"ellipse;shapes\">\r\n"
    "    <P>An ellipse inside its bounds, drawn with its <I>pen</I>.</P>\r\n"
    "  </Topic>\r\n"
    "  \r\n"
    "</TopicBook>\r\n"
    "</QSHelpSource>\r\n";

// The Qt XML memo over the topic sample with the help-source script and a
// controller of its own.
struct XMLMemoSample {
    XMLMemoSample() {
        RegisterMarkupParser();
        ScriptProviderHooks hooks;
        hooks.findSchema = [](const std::string& name) -> TSGML_DTD* {
            return name == "QSHelpSource" ? &TheHelpSourceDTD() : nullptr;
        };
        TqsSyntaxMemoScriptProvider provider(hooks);
        controller->GetCurrentDTDProvider()->AddDTD(&TheHelpSourceDTD());
        widget.XMLMemo().LoadFromBytes(kXMLTopicSample);
        widget.XMLMemo().SetSchema("QSHelpSource");
        widget.XMLMemo().SetController(IntfPtr<IqsSyntaxMemoController>(controller.get()));
        widget.SetColouring(provider.GetParser("QSHelpSource"));
    }
    ~XMLMemoSample() { widget.XMLMemo().SetController(nullptr); }

    IntfPtr<TqsStandardXMLSyntaxMemoController> controller = MakeInterface<TqsStandardXMLSyntaxMemoController>();
    TQtXMLSyntaxMemo widget;
};

// Ctrl+Space on the empty line inside the topic book: the pick list of the
// book's children, with the help-source images, under the caret.
bool XMLPickListPicture(const QString& file) {
    XMLMemoSample sample;
    TQtXMLSyntaxMemo& widget = sample.widget;
    widget.resize(640, 330);
    LetPaint(widget);
    const int caret = static_cast<int>(std::string(kXMLTopicSample).find("  \r\n</TopicBook>")) + 2;
    widget.XMLMemo().SetSelection(caret, 0);
    TSGML_DTD& schema = TheHelpSourceDTD();
    std::string open;
    bool failed = false;
    MakeInterface<TqsSyntaxMemo_ElementAtCursorProvider>()->GetElementAtCursor(widget.XMLMemo(), &schema, open, failed,
                                                                                nullptr);
    const TSGML_DTD_Element* openType = schema.FindElementType(open);
    if (!openType) return false;
    TStringList insertable;
    FillInsertableElementTypes(&schema, openType, openType->AllowedSubElements.get(), &insertable);
    ElementTypeList list;
    for (int i = 0; i < insertable.Count(); ++i)
        list.emplace_back(insertable.Strings(i), static_cast<const TSGML_DTD_Element*>(insertable.Objects(i)));
    auto* images = new ImageListControl(16, 16);
    images->AddImages(StandardImageLists().standardImagelist);
    images->AddImages(HelpSourceDataModule().ImageList1);
    const IntfPtr<IqsXMLEditor_SchemaImageList> imageList =
        MakeInterface<TIqsXMLEditor_SchemaImageList>(schema, HelpSourceImageMapping(), images);
    const IntfPtr<TqsXMLTextEditorAndDriver> pair = MakeInterface<TqsXMLTextEditorAndDriver>();
    pair->SetEditor(&widget.XMLMemo());
    pair->SetDriver(sample.controller->Driver());
    int lineHeight = 0;
    const TPoint point = sample.controller->Driver()->GetCaretScreenPoint(widget.XMLMemo(), lineHeight);
    TfrmElementPicker_DXGrid& popup = ElementPickerWindow();
    ElementPickerWithWindow()->ShowPicker(IntfPtr<IqsXMLTextEditorAndDriver>(pair.get()), list,
                                          IntfPtr<IqsXMLElementPickerCallback>(sample.controller.get()), imageList,
                                          point, lineHeight);
    for (const char c : std::string("to")) QtElementPicker()->Presenter().KeyPress(c);
    LetPaint(popup);
    QImage picture = widget.grab().toImage();
    {
        QPainter painter(&picture);
        // The painter works in the picture's own units (device-independent).
        painter.drawImage(widget.mapFromGlobal(popup.pos()), popup.grab().toImage());
    }
    QtElementPicker()->Presenter().KeyDown(PickListKey::Escape);
    ReleaseElementPickerWindow();
    return picture.save(file, "PNG");
}

// Ctrl+I on the topic's start tag: the tag selected and its attributes in
// the inspector docked beside the text, the Title row focused.
bool XMLInspectorPicture(const QString& file) {
    XMLMemoSample sample;
    QWidget window;
    window.resize(1180, 300);
    auto* layout = new QHBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    sample.widget.setParent(&window);
    layout->addWidget(&sample.widget, 3);
    auto* dock = new QWidget;
    layout->addWidget(dock, 2);
    const IntfPtr<TqsElementInspector> inspector = MakeInterface<TqsElementInspector>();
    auto* form = new TfrmElementInspector(inspector, dock);
    (new QVBoxLayout(dock))->addWidget(form);
    dock->layout()->setContentsMargins(0, 0, 0, 0);
    sample.widget.XMLMemo().SetElementInspector(IntfPtr<IqsXMLElementInspector>(inspector.get()));
    LetPaint(window);
    const int caret = static_cast<int>(std::string(kXMLTopicSample).find("ID=\"SmplShapes"));
    sample.widget.XMLMemo().SetSelection(caret, 0);
    sample.widget.XMLMemo().HandleCommand(kMemoCommandInspectElement);
    for (std::size_t i = 0; i < inspector->Rows().size(); ++i)
        if (inspector->Rows()[i].caption == "Title") inspector->FocusRow(static_cast<int>(i));
    const bool saved = Save(window, file);
    inspector->Clear();
    sample.widget.XMLMemo().SetElementInspector(nullptr);
    sample.widget.setParent(nullptr);
    return saved;
}

// The colouring options dialog over the Pascal script, its comment class chosen.
bool ParserOptionsPicture(const QString& file) {
    IntfPtr<TqsScriptParser> parser = LanguageScriptParser("Pascal");
    TParserOptionsDialog dialog(*parser);
    QList<QListWidgetItem*> found = dialog.Classes()->findItems("Comment", Qt::MatchExactly);
    if (!found.isEmpty()) dialog.Classes()->setCurrentItem(found.first());
    dialog.resize(420, 300);
    return Save(dialog, file);
}

// --- The text editors' windows ---

const char* const kTextEditorSample = VESSARO_SOURCE_DIR "/samples/SampleLib/Source/SmplShapes.pas";

// The language scripts straight from the compiled-in texts.
class TScreenScriptProvider : public TqsServiceBase, public virtual IqsSyntaxMemoScriptProvider {
public:
    IntfPtr<TqsScriptParser> GetParser(const std::string& name) override { return LanguageScriptParser(name); }
    bool EditParserOptions(const std::string&) override { return false; }
};

// A Pascal unit of the sample library in the Pascal text editor, opened
// through the documents, with two error messages of the unit marked by the
// message highlighter and the second one picked.
bool TextEditorPicture(const QString& file) {
    // The application of an earlier picture comes back afterwards.
    TqsQ4XApplication* const earlierObject = TheApplicationObject();
    const IntfPtr<IqsQ4XApplication> earlier = TheApplication();
    const IntfPtr<IqsQ4XApplication> earlierQ4X = TheQ4XApp();
    HeadlessMainWindow mainWindow;
    IntfPtr<TqsVessaroApplication> app = CreateQ4XApplicationObject<TqsVessaroApplication>(&mainWindow);
    app->RegisterStandardCategories();
    SetTheQ4XApp(app.get());
    app->RegisterInternalAddIn(kViewContainerAddInsCategory,
                               IntfPtr<IInterface>(static_cast<IqsComponent*>(new TqsMultiDocContainerAddIn)))
        ->SetInstalled(true);
    app->RegisterInternalAddIn(kDocumentEditorAddInsCategory,
                               IntfPtr<IInterface>(static_cast<IqsComponent*>(new TqsTextEditorAddIn(0))))
        ->SetInstalled(true);
    app->GetServices()->Register(IqsSyntaxMemoScriptProvider::IID, MakeInterface<TScreenScriptProvider>());
    bool saved = false;
    {
        IntfPtr<IqsDocument> document = app->GetDocuments()->Open(kTextEditorSample, nullptr);
        auto* editor = document ? dynamic_cast<TqsTextEditor*>(document->GetMasterView().get()) : nullptr;
        if (editor) {
            const std::string text = editor->Memo().GetText();
            IntfPtr<IqsProcessingMessages> messages(new TqsProcessingMessages);
            for (const char* word : {"TSmplEllipse.Area", "skEllipse"}) {
                const size_t at = text.find(word);
                if (at == std::string::npos) continue;
                IntfPtr<IqsProcessingMessage> message = TqsProcessingMessage::CreateError(
                    std::string("Sample error at ") + word, static_cast<int>(at), static_cast<int>(strlen(word)));
                message->SetSourceInfo(IntfPtr<IqsSourceInfo>(new TqsSourceInfo(kTextEditorSample, true, "", false)));
                messages->Add(message);
            }
            IntfPtr<TqsQ4XMessageViewerHighlighterHelper> helper = MakeInterface<TqsQ4XMessageViewerHighlighterHelper>();
            if (messages->Count() == 2) {
                helper->HighlightMessage(messages.get(), 1, messages->GetMessage(1).get());
                editor->Memo().SetHideSelection(false);  // shown without the focus too
                auto* window = static_cast<QWidget*>(editor->GetControl());
                window->resize(640, 480);
                saved = Save(*window, file);
            }
            helper->ClearAllMarks();
        }
        app->GetDocuments()->CloseAll(soDontSave);
    }
    IntfPtr<IqsViewContainers> containers = app->GetDocViewManager()->GetViewContainers();
    while (containers->GetCount() > 0) {
        bool canClose = true;
        app->GetDocViewManager()->ViewContainer_Close(containers->GetItem(0).get(), nullptr, canClose);
    }
    app->Shutdown();
    ClearTheQ4XApp();
    TheApplicationObject() = earlierObject;
    TheApplication() = earlier;
    TheQ4XApp() = earlierQ4X;
    return saved;
}

// The find-and-replace window over the sample unit, with histories.
bool ReplaceWindowPicture(const QString& file) {
    TQtSyntaxMemo memo;
    memo.Memo().LoadFromFile(kTextEditorSample);
    TqsFindReplaceDialogSettings settings;
    settings.findHistory = {"Width", "TSmplShape"};
    settings.replaceHistory = {"TSmplFigure"};
    settings.flags = kSearchCaseSensitive | kSearchWholeWords;
    TfrmSyntaxMemoReplaceDialog dialog(memo.Memo(), settings);
    dialog.Execute("TSmplShape");
    dialog.ReplaceBox()->setEditText(QStringLiteral("TSmplFigure"));
    dialog.PromptBox()->setChecked(true);
    return Save(dialog, file);
}

// The find window over the sample unit, a text typed in.
bool FindWindowPicture(const QString& file) {
    TQtSyntaxMemo memo;
    memo.Memo().LoadFromFile(kTextEditorSample);
    TqsFindReplaceDialogSettings settings;
    settings.findHistory = {"Paint", "Bounds"};
    TFindTextDialog dialog(memo.Memo(), settings);
    dialog.Execute("Ellipse");
    return Save(dialog, file);
}

// ---- The diagram kit's sheet ----
// Every style-item kind and a few handles and an adjacent text, painted
// through the QPainter canvas at 100 % (top) and 200 % (below).
TCanvasBitmap KitSheetBitmap() {
    TCanvasBitmap bitmap;
    bitmap.Width = 8;
    bitmap.Height = 8;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            bitmap.Pixels.push_back((x / 2 + y / 2) % 2 ? CanvasRgb(0, 90, 170) : CanvasRgb(250, 200, 40));
    return bitmap;
}

void PaintKitSheet(ICanvas& canvas, double factor, TPoint offset) {
    const TDCPaintContext context{canvas, pmScreen, factor, duAutomatic, offset, CanvasRgb(0, 0, 200)};
    const std::int32_t brushes[][2] = {{0xE0FFE0, 0}, {0xFFE0C0, 0}, {0xC0E0FF, 2}, {0, 1}, {0xFFC0FF, 6},
                                       {0x80FFFF, 4}, {DCSystemColor(kDCInfoBackground), 0}};
    int left = 10;
    for (std::uint8_t shape : {dsRectangle, dsRoundRect, dsEllipse, dsLine, dsDiamond, dsPolygon}) {
        TDCDrawItem item;
        item.Shape = shape;
        item.Pen = {shape == dsLine ? 0x0000C0 : 0x404040, shape == dsLine ? 2 : 1, shape == dsEllipse ? 2 : 0};
        item.Brush = {brushes[shape][0], brushes[shape][1]};
        item.Points = {{{50, anStart, true}, {0, anStart, false}},
                       {{0, anEnd, false}, {0, anEnd, false}},
                       {{0, anStart, false}, {0, anEnd, false}}};
        item.Draw({left, 10, left + 60, 50}, context, nullptr);
        left += 70;
    }
    TDCDataItem text;
    text.Text = "Shapes;TSmplShape;Width";
    text.LineMode = 1;
    text.Separator = ";";
    text.HAlign = haCenter;
    text.Brush = {0xF0F0F0, 0};
    text.Font.Bold = true;
    text.Draw({10, 60, 110, 110}, context, nullptr);
    TDCListDataItem list;
    list.Caption = "Members";
    list.CaptionAlign = 2;
    list.CaptionBrush = {0xC08040, 0};
    list.Entries = {"Create=0", "Destroy=0", "Paint=1", "Width=-1", "Height=-1", "Owner=-1"};
    list.ImageWidth = 8;
    list.ImageHeight = 8;
    list.Images = {KitSheetBitmap(), KitSheetBitmap()};
    list.ImageGap = 12;
    list.ShowMore = true;
    list.Draw({120, 60, 220, 150}, context, nullptr);
    TDCBitmapItem bitmap;
    bitmap.Bitmap = KitSheetBitmap();
    bitmap.Right = {60, anStart, false};
    bitmap.Bottom = {40, anStart, false};
    bitmap.Draw({230, 60, 300, 110}, context, nullptr);
    bitmap.KeepAspect = false;
    bitmap.Draw({300, 60, 370, 110}, context, nullptr);
    for (TPoint at : {TPoint{390, 70}, TPoint{420, 100}, TPoint{450, 70}}) {
        TDCHandle handle(at, nullptr, hrBend);
        handle.Paint(context);
    }
    TDCAdjacent adjacent(nullptr, {420, 135});
    adjacent.Text = "uses";
    adjacent.Selected = true;
    adjacent.MoveBy({}, {0, -12});  // the text above its anchor
    adjacent.Paint(context);
}

// Vertices of four styles, edges with every end kind, bends and text
// boxes; the first vertex, the bent edge and one of its text boxes selected.
std::unique_ptr<TDCStyleLibrary> KitSheetLibrary() {
    auto library = std::make_unique<TDCStyleLibrary>();
    auto vertexStyle = [&](const char* name, std::uint8_t shape, std::int32_t brush, const char* title) {
        auto style = std::make_unique<TDCVertexStyle>();
        style->Name = name;
        style->Width = 90;
        style->Height = 50;
        auto item = std::make_unique<TDCDrawItem>();
        item->Shape = shape;
        item->Brush = {brush, 0};
        style->DrawItems.push_back(std::move(item));
        auto text = std::make_unique<TDCDataItem>();
        text->Name = "Title";
        text->HAlign = haCenter;
        text->VAlign = vaCenter;
        text->Font.Bold = true;
        text->Brush = {0, 1};
        text->Left = {4, anStart, false};
        text->Right = {-4, anEnd, false};
        style->DataItems.push_back(std::move(text));
        style->DataItems.back()->Text = title;
        style->SnapMode = smSideMiddle;
        library->AddVertexStyle(std::move(style));
    };
    vertexStyle("Class", dsRectangle, 0xFFE8D0, "TShape");
    vertexStyle("Note", dsRoundRect, 0xC0FFFF, "TNote");
    vertexStyle("Actor", dsEllipse, 0xD0F0D0, "TActor");
    auto edgeStyle = [&](const char* name, std::uint8_t start, std::uint8_t end, bool boxes) {
        auto style = std::make_unique<TDCEdgeStyle>();
        style->Name = name;
        style->Pen = {0x404040, 1, 0};
        style->EndBrush = {0x404040, 0};
        style->StartKind = start;
        style->EndKind = end;
        if (boxes)
            for (std::uint8_t position = 0; position < 3; ++position) {
                auto box = std::make_unique<TDCTextboxStyle>();
                box->Name = "Box" + std::to_string(position);
                box->Position = position;
                box->Text = position == 0 ? "1" : (position == 1 ? "owns" : "0..*");
                box->Brush = {position == 1 ? 0xE0E0FF : 0xFFFFFF, 0};
                box->Pen = {0x808080, 1, 0};
                box->Distance = 12;
                box->Angle = position == 1 ? 0 : 270;
                box->ConnectorMode = 1;
                style->TextBoxStyles.push_back(std::move(box));
            }
        library->AddEdgeStyle(std::move(style));
    };
    edgeStyle("Inherits", ekNone, ekArrow, false);
    edgeStyle("Owns", ekDiamondAndArrow, ekOpenArrow, true);
    edgeStyle("Plain", ekNone, ekNone, false);
    return library;
}

void PaintKitObjects(ICanvas& canvas, const TDCStyleLibrary& library, double factor, TPoint offset) {
    const TDCPaintContext context{canvas, pmScreen, factor, duManual, offset, CanvasRgb(0, 0, 200)};
    TDCVertex shape({55, 35}, &library, "Class");
    TDCVertex note({225, 35}, &library, "Note");
    TDCVertex actor({395, 35}, &library, "Actor");
    TDCVertex plain({565, 35}, &library, "");
    shape.Selected = true;
    // Edges start and end on the facing sides.
    TDCEdge inherits(&shape, &note, {100, 35}, {180, 35}, &library, "Inherits");
    TDCEdge owns(&note, &actor, {270, 35}, {350, 35}, &library, "Owns");
    owns.AddBend({310, 35});
    owns.Handles[1]->HandleMoveBy({0, 50});
    owns.Selected = true;
    owns.TextBoxes[2]->Selected = true;
    TDCEdge loop(&plain, &plain, {615, 30}, {590, 60}, &library, "Plain");
    loop.Style.EndKind = ekCircle;
    std::vector<std::unique_ptr<TDCEdge>> ends;
    int x = 20;
    for (std::uint8_t kind : {ekCustom, ekNone, ekArrow, ekOpenArrow, ekCircle, ekDiamond, ekDiamondAndArrow,
                              ekDiamondAndCircle}) {
        ends.push_back(std::make_unique<TDCEdge>(nullptr, nullptr, TPoint{x, 130}, TPoint{x + 60, 130}, &library,
                                                 "Plain"));
        ends.back()->Style.EndKind = kind;
        ends.back()->Style.EndSize = 4;
        ends.back()->Style.EndBrush = {0x40A0FF, 0};
        ends.back()->Style.OnDrawCustomEnd = [](ICanvas& c, double f, TDCPaintMode, TDCDataUpdateMode, TPoint o,
                                                TPoint at, TDCObject*) {
            const int sx = ToScreen(at.X, o.X, f), sy = ToScreen(at.Y, o.Y, f);
            c.Rectangle({sx - 6, sy - 6, sx + 1, sy + 7});
        };
        x += 80;
    }
    // The edges below the vertices, so that their lines end at the outlines.
    for (TDCObject* object : std::initializer_list<TDCObject*>{&inherits, &owns, &loop}) object->Paint(context);
    for (const auto& edge : ends) edge->Paint(context);
    for (TDCObject* object : std::initializer_list<TDCObject*>{&shape, &note, &actor, &plain})
        object->Paint(context);
}

bool DiagramKitSheetPicture(const QString& file) {
    QImage image(1320, 980, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        TQtCanvas canvas(painter);
        PaintKitSheet(canvas, 1.0, {0, 0});
        PaintKitSheet(canvas, 2.0, {0, -85});
        canvas.SetPen({CanvasRgb(160, 160, 160), 1, TCanvasPenStyle::Dash, TCanvasPenMode::Copy});
        canvas.MoveTo({0, 170});
        canvas.LineTo({1320, 170});
        canvas.MoveTo({0, 500});
        canvas.LineTo({1320, 500});
        canvas.MoveTo({0, 660});
        canvas.LineTo({1320, 660});
        const auto library = KitSheetLibrary();
        PaintKitObjects(canvas, *library, 1.0, {0, -510});
        PaintKitObjects(canvas, *library, 2.0, {0, -335});
    }
    return image.save(file, "PNG");
}
// ---- end of the diagram kit's sheet ----

// ---- The wizards: each page over the templates beside the program, the
// resolver, the chooser and the new-output form. Nothing is written.

// The application help wizard on its page (1 to 3), filled in.
bool AppHelpWizardPicture(const QString& file, int page) {
    TNewHelpProjectWizard wizard(TemplateManager(), nullptr);
    wizard.show();
    wizard.Company()->setText(QStringLiteral("Harbour Docs"));
    wizard.Product()->setText(QStringLiteral("Tide Tables"));
    wizard.ExeName()->setText(QStringLiteral("Tides"));
    for (int i = 1; i < page; ++i) wizard.next();
    if (page == 2 && wizard.TemplateList()->count() > 1) wizard.TemplateList()->setCurrentRow(1);
    if (page == 3) wizard.OutputPath()->SetText(QStringLiteral("/home/ann/help/Tides"));
    return Save(wizard, file);
}

// The library wizard on its page (1 to 3), over the sample library.
bool LibraryWizardPicture(const QString& file, int page) {
    TNewLibraryProjectWizard wizard(TemplateManager(), nullptr);
    wizard.show();
    wizard.Company()->setText(QStringLiteral("Harbour Docs"));
    wizard.LibraryTitle()->setText(QStringLiteral("Sample library"));
    wizard.Stem()->setText(QStringLiteral("SampleLib"));
    wizard.ProjectDirectory()->SetText(QStringLiteral(VESSARO_SOURCE_DIR "/samples/SampleLib"));
    if (page > 1) wizard.next();
    if (page == 2) {
        wizard.LibraryDirectory()->SetText(QStringLiteral(VESSARO_SOURCE_DIR "/samples/SampleLib/Source"));
        wizard.DocDirectory()->SetText(QStringLiteral(VESSARO_SOURCE_DIR "/samples/SampleLib/DeveloperDoc"));
    }
    if (page > 2) {
        wizard.LibraryDirectory()->SetText(QStringLiteral(VESSARO_SOURCE_DIR "/samples/SampleLib/Source"));
        wizard.next();
        if (wizard.TemplateList()->count() > 1) wizard.TemplateList()->setCurrentRow(1);
    }
    return Save(wizard, file);
}

// Units of a .dpr without location, searched in the sample library's sources.
bool ResolverPicture(const QString& file) {
    TStringList names;
    for (const char* name : {"SysUtils", "SmplShapes", "SmplCanvas", "Graphics", "Forms"}) names.Add(name);
    TStringList files;
    TResolveUnitNames resolver(VESSARO_SOURCE_DIR "/samples/SampleLib", names, files);
    resolver.FillRows();
    resolver.SearchPaths = VESSARO_SOURCE_DIR "/samples/SampleLib;" VESSARO_SOURCE_DIR "/samples/SampleLib/Source";
    resolver.FindPaths();
    TResolveUnitNamesDialog dialog(resolver);
    return Save(dialog, file);
}

// The engines the program's packages declare, the first chosen.
bool OutputEngineChooserPicture(const QString& file) {
    const std::vector<OutputEngineRow> rows =
        OutputEngineRows(TheProgramPackages().startup->Registry(), ApplicationSmallImages());
    TSelectOutputEngineDialog dialog(rows);
    return Save(dialog, file);
}

// The WinHelp output wizard's form over the sample project's WinHelp output.
bool OutputWizardPicture(const QString& file) {
    TVessaroProject& project = *TheProgramPackages().project;
    IntfPtr<IQ4ROutput> output = project.GetOutputs()->GetItem(0);
    for (int i = 0; i < project.GetOutputs()->GetCount(); ++i)
        if (project.GetOutputs()->GetItem(i)->GetEngineName() == "WinHelp") output = project.GetOutputs()->GetItem(i);
    const IntfPtr<TQ4RNewOutputWizard_SelectedOutput_WinHelp> wizard(
        new TQ4RNewOutputWizard_SelectedOutput_WinHelp(kHPJTemplates));
    NewOutputWizardForm form = wizard->MakeForm(project, *output);
    TNewOutputWizardDialog dialog(form);
    return Save(dialog, file);
}

struct Screen {
    const char* name;
    std::function<bool(const QString&)> write;
};

// ---- The browser's main window over the sample library ----

// Sets an environment variable for the life of the scope.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value.c_str(), 1);
    }
    ~ScopedEnvironment() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The browser on the sample library's database with TSmplGroup chosen, on
// the page given, then prepared; its registry (placement, recent files) is a
// scratch one.
bool BrowserWindowPicture(const QString& file, const QString& page,
                          const std::function<void(TBrowserMainWindow&)>& prepare = {}) {
    QTemporaryDir scratch;
    if (!scratch.isValid()) return false;
    const std::string dir = scratch.path().toStdString();
    const ScopedEnvironment config("XDG_CONFIG_HOME", dir + "/config");
    const std::string database = dir + "/SampleLib.q4r";
    browser_tests::WriteSampleLibraryDatabase(VESSARO_SOURCE_DIR "/samples/SampleLib", dir + "/cache", database);
    TVessaroBrowserSettings settings(RegistryStore());
    TBrowserMainWindow window(settings);
    window.Start();
    window.show();
    LetPaint(window);
    if (!window.Connect(database) || !window.ShowClassWithoutTopic("TSmplGroup") || !window.ShowPage(page))
        return false;
    LetPaint(window);
    if (prepare) {
        prepare(window);
        LetPaint(window);
    }
    return Save(window, file);
}

// The diagram box's vertex of a class; null when the diagram lacks it.
TDCVertex* BrowserDiagramVertex(TBrowserMainWindow& window, const std::string& name) {
    for (TDCObject* object : window.DiagramBox()->Box().Vertices()) {
        auto* vertex = static_cast<TDCVertex*>(object);
        if (auto* data = dynamic_cast<TVertexData*>(vertex->DataObject.get()); data && data->VertexClassName == name)
            return vertex;
    }
    return nullptr;
}

// The element tree of the sample library's topic file on the tree view's
// control: the document element, its first topic and its topic book
// expanded, a topic link focused. The images are a stand-in strip of our
// own (page, book, link, paragraph, other) in place of the schema's list.
TCanvasBitmap StandInImage(int kind) {
    TCanvasBitmap image{16, 16, std::vector<TCanvasColor>(256, kCanvasWhite)};
    const TCanvasColor colours[] = {CanvasRgb(40, 90, 170), CanvasRgb(150, 60, 30), CanvasRgb(30, 130, 60),
                                    CanvasRgb(90, 90, 90), CanvasRgb(170, 140, 20)};
    auto set = [&](int x, int y) { image.Pixels[static_cast<std::size_t>(y) * 16 + x] = colours[kind]; };
    for (int i = 2; i < 14; ++i) {
        set(i, 1), set(i, 14), set(2, i), set(13, i);  // a frame
        if (kind == 1) set(4, i);                       // a book's spine
    }
    for (int y = 4; y < 12; y += 3)  // lines of text, or a link's arrow
        for (int x = 5; x < (kind == 2 ? 8 : 11); ++x) set(x, y);
    if (kind == 2)
        for (int i = 0; i < 4; ++i) set(7 + i, 4 + i), set(7 + i, 10 - i);
    return image;
}

bool XmlElementTreePicture(const QString& file) {
    const std::string text = ReadFileBytes(VESSARO_SOURCE_DIR "/samples/SampleLib/SampleLib.topics");
    const IntfPtr<TqsQ4RMLParser> parser(new TqsQ4RMLParser);
    const IntfPtr<IqsSourceInfo> source(new TqsSourceInfo("SampleLib.topics", false, "", true));
    source->SetBufferAddress(reinterpret_cast<std::uintptr_t>(text.data()));
    const IntfPtr<IqsQ4RMLDocument> document =
        parser->ParseMemory(source, static_cast<std::int32_t>(text.size()), false, &TheHelpSourceDTD(), nullptr);
    if (!document) return false;
    TQtVirtualTreeview widget;
    TqsVirtualTreeview& tree = widget.Tree();
    std::vector<TCanvasBitmap> strip;
    for (int kind = 0; kind < 5; ++kind) strip.push_back(StandInImage(kind));
    tree.SetImages(MakeInterface<TqsTreeBitmapImages>(strip));
    const IntfPtr<TqsXMLNodeCreator> creator = MakeInterface<TqsXMLNodeCreator>();
    const IntfPtr<TqsXMLTreeNodeInfo> info = MakeInterface<TqsXMLTreeNodeInfo>();
    const TQtTextMetrics metrics(tree.Font);
    info->SetTextMetrics(&metrics);
    info->SetSchemaImageList([](const TSGML_element& element) {
        const std::string name = element.GetName();
        if (name == "Topic") return 0;
        if (name == "TopicBook") return 1;
        if (name.find("Link") != std::string::npos) return 2;
        return name == "P" ? 3 : 4;
    });
    creator->SetDocument(document);
    tree.SetNodeCreator(creator);
    tree.SetNodeInfoProvider(info);
    const IntfPtr<TqsStandardTreeViewNodePainter> painter = MakeInterface<TqsStandardTreeViewNodePainter>(tree, info);
    tree.SetNodePainter(painter);
    tree.SetNodeHitTester(painter);
    tree.Reload();
    TqsVirtualTreeNode* top = tree.GetRoot()->GetFirstChild();
    top->Expand(false);
    TqsVirtualTreeNode* focused = nullptr;
    for (int i = 0; i < top->GetChildCount(); ++i) {
        TqsVirtualTreeNode* child = top->GetChild(i);
        const std::string name = ElementOfNode(child)->GetName();
        if (name == "Topic" && i < 3) child->Expand(false);
        if (name == "TopicBook") {
            child->Expand(false);
            focused = child->GetChildCount() > 2 ? child->GetChild(2) : child;
        }
    }
    if (focused) tree.SetFocusedNode(focused);
    widget.resize(320, 260);
    const bool saved = Save(widget, file);
    tree.Reload();
    return saved;
}

bool BrowserUnitsPicture(const QString& file) { return BrowserWindowPicture(file, QStringLiteral("Units")); }
// Browse mode with the mouse resting on TSmplShape, which turns blue.
bool BrowserDiagramPicture(const QString& file) {
    return BrowserWindowPicture(file, QStringLiteral("Inheritance diagrams"), [](TBrowserMainWindow& window) {
        TDCVertex* shape = BrowserDiagramVertex(window, "TSmplShape");
        if (shape == nullptr) return;
        const TPoint centre = shape->Centre();
        QWidget* box = window.DiagramBox();
        QMouseEvent move(QEvent::MouseMove, QPointF(centre.X, centre.Y), box->mapToGlobal(QPointF(centre.X, centre.Y)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(box, &move);
    });
}

// "Edit" mode with TSmplShape and TSmplGroup selected: their corner handles.
bool BrowserDiagramEditPicture(const QString& file) {
    return BrowserWindowPicture(file, QStringLiteral("Inheritance diagrams"), [](TBrowserMainWindow& window) {
        for (QRadioButton* radio : window.findChildren<QRadioButton*>())
            if (radio->text() == QStringLiteral("\"Edit\" Mode")) radio->click();
        TDCDiagramBox& box = window.DiagramBox()->Box();
        for (const char* name : {"TSmplShape", "TSmplGroup"})
            if (TDCVertex* vertex = BrowserDiagramVertex(window, name)) box.Select(vertex, true);
        box.Repaint();
    });
}

// A window of the browser over the sample library: the search window with
// "Smpl" typed, the inspector on TSmplGroup, the statistics or About.
bool BrowserToolWindowPicture(const QString& file, const std::string& kind) {
    QTemporaryDir scratch;
    if (!scratch.isValid()) return false;
    const std::string dir = scratch.path().toStdString();
    const ScopedEnvironment config("XDG_CONFIG_HOME", dir + "/config");
    const std::string database = dir + "/SampleLib.q4r";
    browser_tests::WriteSampleLibraryDatabase(VESSARO_SOURCE_DIR "/samples/SampleLib", dir + "/cache", database);
    TVessaroBrowserSettings settings(RegistryStore());
    TBrowserMainWindow window(settings);
    window.Start();
    window.show();
    LetPaint(window);
    if (!window.Connect(database)) return false;
    if (kind == "search") {
        TBrowserSearchWindow* search = window.OpenSearch();
        search->SearchEdit()->setText(QStringLiteral("Smpl"));
        search->Pages()->setCurrentIndex(static_cast<int>(TSearchKind::Class));
        return Save(*search, file);
    }
    if (kind == "inspector") {
        TBrowserInspectorWindow* inspector = window.OpenInspector();
        inspector->SelectClass("TSmplGroup");
        return Save(*inspector, file);
    }
    if (kind == "statistics") return Save(*window.ShowStatistics(), file);
    TBrowserAboutWindow& about = BrowserAboutBox();
    about.show();
    const bool saved = Save(about, file);
    about.hide();
    return saved;
}

const std::vector<Screen>& Screens() {
    static const std::vector<Screen> screens = {
        {"message_grid", MessageGrid},
        {"retry_window", RetryWindowPicture},
        {"log_viewer", LogViewerPicture},
        {"property_inspector", PropertyInspectorPicture},
        {"directory_set", DirectorySetPicture},
        {"parsing_retry_window", ParsingRetryWindowPicture},
        {"table_selection", TableSelectionPicture},
        {"objects_viewer", ObjectsViewerPicture},
        {"cache_tables", CacheTablesPicture},
        {"view_container", ViewContainerPicture},
        {"components_viewer", ComponentsViewerPicture},
        {"action_browser", ActionBrowserPicture},
        {"image_list_viewer", ImageListViewerPicture},
        {"image_list_browser", ImageListBrowserPicture},
        {"progress_window_running", ProgressWindowRunning},
        {"progress_window_ended", ProgressWindowEnded},
        {"missing_files_dialog", MissingFilesPicture},
        {"build_task_viewer", BuildTaskViewerPicture},
        {"syntax_memo", SyntaxMemoPicture},
        {"main_window", MainWindowPicture},
        {"main_window_file_menu", FileMenuPicture},
        {"explorer_project_tree", ExplorerProjectTreePicture},
        {"explorer_group_bar", ExplorerGroupBarPicture},
        {"explorer_source_directory", ExplorerSourceDirectoryPicture},
        {"explorer_global_settings", ExplorerGlobalSettingsPicture},
        {"explorer_global_engines", ExplorerGlobalEnginesPicture},
        {"explorer_popup", ExplorerPopupPicture},
        {"node_editor_source_directories", SourceDirectoriesEditorPicture},
        {"node_editor_source_directory", SourceDirectoryEditorPicture},
        {"node_editor_topic_files", TopicFilesEditorPicture},
        {"node_editor_rtf_files", RTFFilesEditorPicture},
        {"node_editor_category_files", CategoryFilesEditorPicture},
        {"node_editor_defines", DefinesEditorPicture},
        {"node_editor_component_images", ComponentImagesEditorPicture},
        {"node_editor_default_size_output", DefaultSizeOutputEditorPicture},
        {"node_editor_default_size_source_directory", DefaultSizeSourceDirectoryEditorPicture},
        {"outputs_editor", OutputsEditorPicture},
        {"schema_docs_editor", SchemaDocsEditorPicture},
        {"schema_doc_editor", SchemaDocEditorPicture},
        {"first_run_dialog", FirstRunDialogPicture},
        {"about_box", AboutBoxPicture},
        {"reopen_menu", ReopenMenuPicture},
        {"script_pascal", ScriptPascalPicture},
        {"script_topic", ScriptTopicPicture},
        {"xml_pick_list", XMLPickListPicture},
        {"xml_inspector", XMLInspectorPicture},
        {"parser_options", ParserOptionsPicture},
        {"text_editor", TextEditorPicture},
        {"replace_window", ReplaceWindowPicture},
        {"find_window", FindWindowPicture},
        {"xml_element_tree", XmlElementTreePicture},
        {"preview_topic", screens::TopicPreviewPicture},
        {"preview_unit_doc", screens::UnitDocPreviewPicture},
        {"xml_editor", [](const QString& f) { return TheProgramPackages(), screens::XMLEditorEditPicture(f); }},
        {"xml_editor_preview",
         [](const QString& f) { return TheProgramPackages(), screens::XMLEditorPreviewPicture(f); }},
        {"xml_open_progress", screens::XMLOpenProgressPicture},
        {"diagram_kit", DiagramKitSheetPicture},
        {"browser_units", BrowserUnitsPicture},
        {"browser_diagram", BrowserDiagramPicture},
        {"browser_diagram_edit", BrowserDiagramEditPicture},
        {"browser_search", [](const QString& f) { return BrowserToolWindowPicture(f, "search"); }},
        {"browser_inspector", [](const QString& f) { return BrowserToolWindowPicture(f, "inspector"); }},
        {"browser_statistics", [](const QString& f) { return BrowserToolWindowPicture(f, "statistics"); }},
        {"browser_about", [](const QString& f) { return BrowserToolWindowPicture(f, "about"); }},
        // The wizards.
        {"wizard_app_help_1", [](const QString& f) { return AppHelpWizardPicture(f, 1); }},
        {"wizard_app_help_2", [](const QString& f) { return AppHelpWizardPicture(f, 2); }},
        {"wizard_app_help_3", [](const QString& f) { return AppHelpWizardPicture(f, 3); }},
        {"wizard_library_1", [](const QString& f) { return LibraryWizardPicture(f, 1); }},
        {"wizard_library_2", [](const QString& f) { return LibraryWizardPicture(f, 2); }},
        {"wizard_library_3", [](const QString& f) { return LibraryWizardPicture(f, 3); }},
        {"wizard_resolve_unit_names", ResolverPicture},
        {"output_engine_chooser", OutputEngineChooserPicture},
        {"output_wizard", OutputWizardPicture},
        // The spelling windows.
        {"spell_check_dialog", screens::SpellCheckDialogPicture},
        {"spell_options", screens::SpellOptionsPicture},
        {"thesaurus_dialog", screens::ThesaurusPicture},
    };
    return screens;
}

// Whether the picture has more than one colour.
bool Painted(const QImage& image) {
    if (image.isNull()) return false;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != first) return true;
    return false;
}

// The names that are not windows, each told on the error stream.
int UnknownWindows(const std::vector<std::string>& names) {
    int unknown = 0;
    for (const std::string& name : names) {
        bool known = false;
        for (const Screen& screen : Screens()) known = known || name == screen.name;
        if (!known) {
            std::fprintf(stderr, "unknown window %s (--list names them)\n", name.c_str());
            ++unknown;
        }
    }
    return unknown;
}

int Check(const QString& dir, const std::vector<std::string>& names) {
    int failures = UnknownWindows(names);
    for (const Screen& screen : Screens()) {
        if (!names.empty() && std::find(names.begin(), names.end(), screen.name) == names.end()) continue;
        const QString file = QDir(dir).filePath(QString::fromLatin1(screen.name) + ".png");
        if (!Painted(QImage(file))) {
            std::fprintf(stderr, "%s: missing, unreadable or of one colour\n", file.toLocal8Bit().constData());
            ++failures;
        }
    }
    return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    // --dark before the folder: the pictures under a dark palette.
    const bool dark = argc > 1 && std::string(argv[1]) == "--dark";
    if (dark) {
        for (int i = 1; i < argc; ++i) argv[i] = argv[i + 1];
        --argc;
    }
    const std::string first = argc > 1 ? argv[1] : "";
    if (first == "--list") {
        for (const Screen& screen : Screens()) std::printf("%s\n", screen.name);
        return 0;
    }
    if (argc < 2 || (first == "--check" && argc < 3)) {
        std::fprintf(stderr, "usage: vessaro-screens [--dark] DIR [NAME...] | --list | --check DIR [NAME...]\n");
        return 2;
    }
    if (first == "--check") return Check(QString::fromLocal8Bit(argv[2]), std::vector<std::string>(argv + 3, argv + argc));

    // Pictures of a fresh installation: the user's own settings (company,
    // folders, window places, recent projects) are neither read nor written.
    QTemporaryDir fresh;
    if (!fresh.isValid()) {
        std::fprintf(stderr, "cannot make a scratch directory for fresh settings\n");
        return 1;
    }
    const std::string home = fresh.path().toStdString();
    const ScopedEnvironment config("XDG_CONFIG_HOME", home + "/config");
    const ScopedEnvironment data("XDG_DATA_HOME", home + "/data");
    const ScopedEnvironment cache("XDG_CACHE_HOME", home + "/cache");

    auto application = MakeApplication(argc, argv);
    if (dark) screens::UseDarkPalette();
    // The windows and the About box show the program's icon.
    SetProgramIcon(VESSARO_SOURCE_DIR "/resources/", "vessaro");
    InstallFoundationWindows();
    InstallFrameworkWindows();
    InstallOutputWindows();
    InstallObjectModelWindows();
    InstallSourceAnalysisWindows();
    InstallProjectWindows();
    InstallEditorsWindows();
    InstallMainWindowWindows();
    const QString dir = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "cannot make the directory %s\n", argv[1]);
        return 1;
    }
    std::vector<std::string> wanted(argv + 2, argv + argc);
    int failures = UnknownWindows(wanted);
    for (const Screen& screen : Screens()) {
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), screen.name) == wanted.end()) continue;
        const QString file = QDir(dir).filePath(QString::fromLatin1(screen.name) + ".png");
        if (!screen.write(file)) {
            std::fprintf(stderr, "%s: not written\n", file.toLocal8Bit().constData());
            ++failures;
        }
    }
    ReleaseErrorViewer();
    TheComponentRegistry() = nullptr;
    SetResourceProgramDirectory("");
    return failures ? 1 : 0;
}
