// bench-xml-open: writes a topic file of generated <Topic> elements (50 MB
// unless a size in megabytes is given) and opens it through the documents
// in the XML editor's window on the offscreen platform; prints the time to
// open and show it and the process's peak resident memory against the file's
// size, then the time to show the last topic in the text, and the time and
// peak memory of the first tag command there (Inspect Element) and of the
// pick list after it. Not a test: timings depend on the machine.

#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "editors/previews/preview_addins.h"
#include "editors/qt/install_windows.h"
#include "editors/qt/xml_editor_window.h"
#include "editors/qt/xml_open_progress_window.h"
#include "editors/schemas/element_at_cursor.h"
#include "editors/schemas/schema_image_lists.h"
#include "editors/schemas/script_addins.h"
#include "editors/schemas/script_provider.h"
#include "editors/xml/element_inspector.h"
#include "editors/xml/xml_editor_addin.h"
#include "editors/xml/xml_editor_view.h"
#include "foundation/documents/schema_lookup.h"
#include "foundation/markup/builtin_schemas.h"
#include "foundation/markup/markup_parser_registration.h"
#include "foundation/qt/application.h"
#include "framework/application/main_window_host.h"
#include "framework/application/vessaro_application.h"
#include "framework/application/view_container.h"
#include "framework/components/addin_interfaces.h"
#include "framework/components/auto_registration.h"

using namespace vessaro;

namespace {

// The help-source schema for its name.
class HelpSourceSchemaProvider : public TInterfacedObject, public IqsDTDProvider {
public:
    TSGML_DTD* FindDTD(const std::string& name) override {
        // Any other name gives null. The pointer refers to the built-in schema, which this
        // provider does not own.
        return SameText(name, "QSHelpSource") ? &TheHelpSourceDTD() : nullptr;
    }
};

// The help-source script generated from the schema with the source tree's sections file.
class HelpSourceScriptProvider : public TqsServiceBase, public virtual IqsSyntaxMemoScriptProvider {
public:
    HelpSourceScriptProvider()
        : provider_([] {
              // The hooks are filled in by a lambda called on the spot, because provider_ is
              // constructed in the initialiser list and needs them complete by then.
              ScriptProviderHooks hooks;
              // The resources directory is fixed at compile time through VESSARO_SOURCE_DIR, so
              // the run does not depend on where the program was started.
              hooks.programDirectory = [] { return std::string(VESSARO_SOURCE_DIR "/resources/"); };
              hooks.findSchema = [](const std::string& name) -> TSGML_DTD* {
                  return SameText(name, "QSHelpSource") ? &TheHelpSourceDTD() : nullptr;
              };
              return hooks;
          }()) {}
    IntfPtr<TqsScriptParser> GetParser(const std::string& name) override { return provider_.GetParser(name); }
    bool EditParserOptions(const std::string&) override { return false; }

private:
    TqsSyntaxMemoScriptProvider provider_;
};

// Topics shaped as the sample library's, CR LF line ends, until the file
// holds at least the bytes asked; the number of topics written.
long WriteTopicFile(const std::string& path, long bytes) {
    // Binary mode writes the CR LF pairs of the literals byte for byte.
    std::ofstream out(path, std::ios::binary);
    std::string text = "<!DOCTYPE QSHelpSource>\r\n<QSHelpSource>\r\n"
                       "  <Default HelpFile=\"SampleLib.hlp\" Title=\"Sample library\" Window=\"main\"/>\r\n";
    long topics = 0;
    long written = 0;
    // One topic takes 166 bytes plus the digits of its three numbers, 184 bytes for a six-digit
    // topic, so it fits the buffer without being cut. A 50 MB file therefore holds roughly 270,000
    // topics.
    char buffer[512];
    // The pending text counts along with the bytes already written, so the limit holds between
    // flushes as well.
    while (written + static_cast<long>(text.size()) < bytes) {
        ++topics;
        std::snprintf(buffer, sizeof buffer,
                      "  <Topic ID=\"IDH_Generated_%06ld\" Title=\"Generated topic %ld\" K=\"shapes;topic %ld\">\r\n"
                      "    <P>The sample library draws <B>shapes</B> on canvases and groups them.</P>\r\n"
                      "  </Topic>\r\n",
                      topics, topics, topics);
        text += buffer;
        // Flushing at about 1 MiB keeps the generator's own memory small. Holding the whole file
        // in one string would raise the process's peak before the document is even opened.
        if (text.size() > (1 << 20)) {
            out << text;
            written += static_cast<long>(text.size());
            text.clear();
        }
    }
    // The closing tag is added after the size check, so the file ends slightly above the size
    // asked. The stream is closed when the function returns, before the caller reads the file's
    // size.
    text += "</QSHelpSource>\r\n";
    out << text;
    return topics;
}

double ResidentMegabytes() {
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        // The second field of statm is the resident size in pages, hence the multiplication by the
        // page size below. If the file cannot be opened or parsed, the result is 0.
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in kilobytes. It is a high-water mark that does not fall, so each
    // later reading includes the earlier stages.
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The progress window, noting the peak resident memory once the parse is
// through and once the whitespace is normalised.
class PeakNotingProgress : public XMLOpenProgress {
public:
    // Takes ownership of the wrapped window, which then lives as long as this object.
    explicit PeakNotingProgress(std::unique_ptr<XMLOpenProgress> window) : window_(std::move(window)) {}
    bool Report(int percent) override {
        // Only reports from 80 to 99 print a line. Every report, printed or not, goes on to the
        // window, whose answer is returned unchanged.
        if (percent >= 80 && percent < 100) std::printf("at %d%%: peak resident %.0f MB\n", percent, PeakResidentMegabytes());
        return window_->Report(percent);
    }

private:
    std::unique_ptr<XMLOpenProgress> window_;
};

}  // namespace

int main(int argc, char** argv) {
    // The atol function gives 0 for text that is not a number, so such an argument ends in the
    // usage message and exit code 2, as zero and negative sizes do.
    const long megabytes = argc > 1 ? std::atol(argv[1]) : 50;
    if (megabytes <= 0) {
        std::fprintf(stderr, "usage: bench-xml-open [MEGABYTES]\n");
        return 2;
    }
    // Qt chooses its platform plugin when the application object is constructed, so the variable
    // has to be set before MakeApplication.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    auto application = MakeApplication(argc, argv);
    InstallEditorsWindows();
    InstallXMLOpenProgress([](const std::string& fileName) -> std::unique_ptr<XMLOpenProgress> {
        return std::make_unique<PeakNotingProgress>(MakeXMLOpenProgressWindow(fileName));
    });
    // The directory and the generated file in it are deleted when this object is destroyed at the
    // end of main.
    QTemporaryDir scratch;
    const std::string path = scratch.filePath(QStringLiteral("Generated.topics")).toStdString();
    const long topics = WriteTopicFile(path, megabytes * 1000 * 1000);
    // The size is asked in millions of bytes but shown in units of 1,048,576 bytes, so the default
    // of 50 is printed as about 47.7 MB.
    const double fileMegabytes = static_cast<double>(QFileInfo(QString::fromStdString(path)).size()) / (1024.0 * 1024.0);

    RegisterMarkupParser();
    // These add-ins are queued ahead of the RegisterAutoRegistered call below; keep new ones on
    // this side of it.
    QueueSchemaImageLists();
    QueueElementAtCursorProvider();
    QueueElementInspectorProvider();
    QueueHTMLPreviewGenerators();
    QueueXMLEditor();
    HeadlessMainWindow mainWindow;
    IntfPtr<TqsVessaroApplication> app = CreateQ4XApplicationObject<TqsVessaroApplication>(&mainWindow);
    app->RegisterStandardCategories();
    SetTheQ4XApp(app.get());
    app->RegisterInternalAddIn(kViewContainerAddInsCategory,
                               IntfPtr<IInterface>(static_cast<IqsComponent*>(new TqsMultiDocContainerAddIn)))
        ->SetInstalled(true);
    app->RegisterAutoRegistered(true);
    TheApp() = IntfPtr<IqsApplication>(app.get());
    const IntfPtr<IqsDTDProvider> schemas = MakeInterface<HelpSourceSchemaProvider>();
    // The lambda captures the provider by value and so holds a reference to it until the lookup is
    // replaced at the end of main.
    SetDTDProviderLookup([schemas] { return schemas; });
    app->GetServices()->Register(IqsSyntaxMemoScriptProvider::IID, MakeInterface<HelpSourceScriptProvider>());
    // Taken after start-up and file generation, so that the printed peak can be set against what
    // the process had already used.
    const double residentBefore = PeakResidentMegabytes();

    int status = 0;
    {
        const auto start = std::chrono::steady_clock::now();
        IntfPtr<IqsDocument> document = app->GetDocuments()->Open(path, nullptr);
        // Each step yields null if the one before did, so a failed open, another kind of editor
        // and an unexpected control all reach the error branch and exit code 1.
        auto* editor = document ? dynamic_cast<TqsQ4RXMLEditor*>(document->GetMasterView().get()) : nullptr;
        auto* window = editor ? dynamic_cast<TfrmQ4RXMLEditor*>(static_cast<QWidget*>(editor->GetControl())) : nullptr;
        if (window) {
            QWidget& shown = *window->window();
            shown.resize(900, 600);
            shown.show();
            // Handling one batch of events can post further ones, such as paints after a layout,
            // so several passes run before the clock is read.
            for (int i = 0; i < 5; ++i) QApplication::processEvents();
            // Time and peak are both taken before the start tags are counted, which keeps that
            // walk out of the figures.
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const double peak = PeakResidentMegabytes();
            int tags = 0;
            for (const IntfPtr<TqsPositionEnumerator> entries = editor->Presenter().Positions().CreateEnumerator();
                 entries->Next();)
                ++tags;
            std::printf("file: %.1f MB, %ld topics, %d start tags\n", fileMegabytes, topics, tags);
            std::printf("open and show: %.2f s\n", seconds);
            std::printf("peak resident: %.0f MB (%.0f MB before opening, %.0f MB once shown), %.1f times the file\n",
                        peak, residentBefore, ResidentMegabytes(), peak / fileMegabytes);
            // The last node shown in the text, then the tag commands' token
            // codes at the end of the text.
            TqsVirtualTreeview& tree = window->Treeview()->Tree();
            TqsVirtualTreeNode* root = tree.GetRoot()->GetFirstChild();
            root->Expand(false);
            auto step = std::chrono::steady_clock::now();
            // The last child is the last generated topic, because the file writes the topics after
            // the Default element.
            tree.SetFocusedNode(root->GetChild(root->GetChildCount() - 1));
            for (int i = 0; i < 5; ++i) QApplication::processEvents();
            std::printf("last topic shown in the text: %.2f s\n",
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - step).count());
            // The first tag command: Inspect Element in the last topic's
            // start tag, then the pick list there.
            TqsXMLSyntaxMemo& memo = window->SyntaxMemo()->XMLMemo();
            // Copying only the last 4,096 bytes avoids duplicating the whole text and disturbing
            // the memory figures. The last topic is under 200 bytes long, so it lies well within
            // that stretch.
            const int tail = std::max(0, memo.TextLength() - 4096);
            const std::string end = memo.TextRange(tail, memo.TextLength() - tail);
            // The position found is relative to the tail, so tail is added back, and 3 more puts
            // the caret just after "<To", inside the start tag. With a tail of 1000 and a match at
            // 3000 the caret goes to 4003.
            memo.SetSelection(tail + static_cast<int>(end.rfind("<Topic ")) + 3, 0);
            step = std::chrono::steady_clock::now();
            memo.HandleCommand(kMemoCommandInspectElement);
            const double inspected = std::chrono::duration<double>(std::chrono::steady_clock::now() - step).count();
            std::printf("first tag command (Inspect Element in the last topic, %d bytes selected): %.3f s, "
                        "peak resident %.0f MB\n",
                        memo.SelLength(), inspected, PeakResidentMegabytes());
            step = std::chrono::steady_clock::now();
            // Timed apart from the first command, since it runs with the selection and any state
            // that command left behind.
            memo.HandleCommand(kMemoCommandElementPickList);
            std::printf("then Element Picklist there: %.3f s, peak resident %.0f MB\n",
                        std::chrono::duration<double>(std::chrono::steady_clock::now() - step).count(),
                        PeakResidentMegabytes());
        } else {
            std::fprintf(stderr, "the file did not open in the XML editor\n");
            status = 1;
        }
        // Runs on the failure path too, and discards changes rather than asking about them.
        app->GetDocuments()->CloseAll(soDontSave);
    }
    IntfPtr<IqsViewContainers> containers = app->GetDocViewManager()->GetViewContainers();
    // Relies on a closed container leaving the list, so that item 0 is the next one each time; the
    // loop ends only when the count reaches zero.
    while (containers->GetCount() > 0) {
        bool canClose = true;
        app->GetDocViewManager()->ViewContainer_Close(containers->GetItem(0).get(), nullptr, canClose);
    }
    // The global reference is released before Shutdown, while the local app still keeps the object
    // alive for the calls that follow.
    TheApp().reset();
    app->Shutdown();
    ClearTheQ4XApp();
    SetDTDProviderLookup(nullptr);
    return status;
}
