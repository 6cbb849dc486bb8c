// vessaro-screens: builds each window over a small fixture, lets it paint
// and writes DIR/NAME.png, so whoever changes a window can look at it.
//   vessaro-screens DIR [NAME...]   the windows named, or all
//   vessaro-screens --list          names the windows
//   vessaro-screens --check DIR     every listed window's PNG exists and is not of one colour

#include <QApplication>
#include <QPushButton>
#include <QDir>
#include <QImage>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "foundation/logview/log_viewer.h"
#include "foundation/logview/sample_log.h"
#include "foundation/qt/application.h"
#include "foundation/qt/log_viewer_window.h"
#include "foundation/qt/qt_host.h"
#include "framework/messages/error_viewer.h"
#include "framework/messages/message_highlighters.h"
#include "framework/qt/install_windows.h"
#include "framework/qt/message_grid_widget.h"
#include "framework/qt/retry_window.h"
#include "framework/qt/sample_messages.h"
#include "framework/qt/text_control.h"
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
#include "mainwindow/registration.h"
#include "project/outputs/outputs.h"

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

// The build-task viewer over the program's own build tasks for a project
// with one plain HTML output, after "Execute!" (without running the
// tasks), on its dependency tree.
bool BuildTaskViewerPicture(const QString& file) {
    RegisterAllComponents();
    SetResourceProgramDirectory(QCoreApplication::applicationDirPath().toStdString());
    TheComponentRegistry() = CreateQ4XApplication();
    LoadComponentPackages();
    LoadSchemasDirectoryPackage();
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
    TheComponentRegistry() = nullptr;
    SetResourceProgramDirectory("");
    return saved;
}

struct Screen {
    const char* name;
    std::function<bool(const QString&)> write;
};

const std::vector<Screen>& Screens() {
    static const std::vector<Screen> screens = {
        {"message_grid", MessageGrid},
        {"retry_window", RetryWindowPicture},
        {"log_viewer", LogViewerPicture},
        {"progress_window_running", ProgressWindowRunning},
        {"progress_window_ended", ProgressWindowEnded},
        {"missing_files_dialog", MissingFilesPicture},
        {"build_task_viewer", BuildTaskViewerPicture},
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

int Check(const QString& dir) {
    int failures = 0;
    for (const Screen& screen : Screens()) {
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
    const std::string first = argc > 1 ? argv[1] : "";
    if (first == "--list") {
        for (const Screen& screen : Screens()) std::printf("%s\n", screen.name);
        return 0;
    }
    if (argc < 2 || (first == "--check" && argc != 3)) {
        std::fprintf(stderr, "usage: vessaro-screens DIR [NAME...] | --list | --check DIR\n");
        return 2;
    }
    if (first == "--check") return Check(QString::fromLocal8Bit(argv[2]));

    auto application = MakeApplication(argc, argv);
    InstallFoundationWindows();
    InstallFrameworkWindows();
    InstallProjectWindows();
    const QString dir = QString::fromLocal8Bit(argv[1]);
    if (!QDir().mkpath(dir)) {
        std::fprintf(stderr, "cannot make the directory %s\n", argv[1]);
        return 1;
    }
    std::vector<std::string> wanted(argv + 2, argv + argc);
    int failures = 0;
    for (const std::string& name : wanted) {
        bool known = false;
        for (const Screen& screen : Screens()) known = known || name == screen.name;
        if (!known) {
            std::fprintf(stderr, "unknown window %s (--list names them)\n", name.c_str());
            ++failures;
        }
    }
    for (const Screen& screen : Screens()) {
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), screen.name) == wanted.end()) continue;
        const QString file = QDir(dir).filePath(QString::fromLatin1(screen.name) + ".png");
        if (!screen.write(file)) {
            std::fprintf(stderr, "%s: not written\n", file.toLocal8Bit().constData());
            ++failures;
        }
    }
    ReleaseErrorViewer();
    return failures ? 1 : 0;
}
