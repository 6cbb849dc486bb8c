// The XML editor's window as vessaro-screens shows it, over an application
// with every queued component registered (the caller has loaded the
// program's packages, so the help-source schema is known).

#include "tools/vessaro_screens_xml_editor.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QWidget>
#include <string>

#include "editors/qt/xml_editor_window.h"
#include "editors/qt/xml_open_progress_window.h"
#include "editors/xml/xml_editor_view.h"
#include "foundation/files/file_io.h"
#include "framework/application/main_window_host.h"
#include "framework/application/vessaro_application.h"
#include "framework/application/view_container.h"
#include "framework/components/addin_interfaces.h"
#include "framework/components/auto_registration.h"

namespace vessaro::screens {

namespace {

// Opens a sample topic file in a real XML editor window, or puts up the progress window of a long
// open, and saves the result as a PNG. The editor pictures share WithEditor, which sets the
// current application aside, builds a temporary one, opens the sample through its document list
// and tears everything down in order before restoring the earlier one. The sample's element order
// matters, because the code reaches tree nodes by index.
const char* const kEditorTopic = R"(<!DOCTYPE QSHelpSource>
<QSHelpSource>
  <Default HelpFile="SampleLib.hlp" Title="Sample library"/>
  <TopicBook Title="Shapes">
    <Topic ID="IDH_Shapes_Drawing" Title="Drawing shapes" K="shapes;canvas">
      <P>A <B>TSmplShape</B> paints itself on a canvas.</P>
      <P>Shapes recieve the canvas from their group.</P>
      <Note>Call <InlineCode>BeginPaint</InlineCode> before the first shape.</Note>
    </Topic>
    <Topic ID="IDH_Shapes_Kinds" Title="Kinds of shapes">
      <UL><LI>Rectangle</LI><LI>Ellipse</LI><LI>Triangle</LI></UL>
      <Tip>Groups paint their shapes in order.</Tip>
    </Topic>
  </TopicBook>
</QSHelpSource>
)";

// The repeated rounds let layout and paint events, and those they post in turn, run before a
// picture is taken.
void LetPaint(QWidget& widget) {
    widget.show();
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Opens the topic in the XML editor of a fresh application, lets the
// picture be taken, then closes everything and puts the earlier
// application back.
bool WithEditor(const QString& file, bool preview) {
    QTemporaryDir scratch;
    if (!scratch.isValid()) return false;
    const std::string path = scratch.filePath(QStringLiteral("Shapes.topics")).toStdString();
    // The document list opens a path, so the sample has to exist on disk. The scratch directory is
    // the first local here and thus the last destroyed, after the documents are closed.
    WriteFileAtomically(path, kEditorTopic);
    // The application is reachable through four globals. All are saved before the temporary one is
    // created, and the interface pointers hold references that keep the earlier objects alive
    // meanwhile.
    TqsQ4XApplication* const earlierObject = TheApplicationObject();
    const IntfPtr<IqsQ4XApplication> earlier = TheApplication();
    const IntfPtr<IqsQ4XApplication> earlierQ4X = TheQ4XApp();
    const IntfPtr<IqsApplication> earlierApp = TheApp();
    // The application receives this object's address, so it is declared first and outlives the
    // local application pointer.
    HeadlessMainWindow mainWindow;
    IntfPtr<TqsVessaroApplication> app = CreateQ4XApplicationObject<TqsVessaroApplication>(&mainWindow);
    app->RegisterStandardCategories();
    SetTheQ4XApp(app.get());
    // The container add-in is registered and marked installed before the document is opened, since
    // the editor window is docked in such a container.
    app->RegisterInternalAddIn(kViewContainerAddInsCategory,
                               IntfPtr<IInterface>(static_cast<IqsComponent*>(new TqsMultiDocContainerAddIn)))
        ->SetInstalled(true);
    app->RegisterAutoRegistered(true);
    TheApp() = IntfPtr<IqsApplication>(app.get());
    bool saved = false;
    {
        // The inner block limits the life of the document reference, which is dropped before the
        // containers are closed and the application shuts down.
        IntfPtr<IqsDocument> document = app->GetDocuments()->Open(path, nullptr);
        // If the open fails, or the view or its control is of another type, window ends up null.
        // The picture is then skipped and false returned, but the clean-up below still runs.
        auto* editor = document ? dynamic_cast<TqsQ4RXMLEditor*>(document->GetMasterView().get()) : nullptr;
        auto* window = editor ? dynamic_cast<TfrmQ4RXMLEditor*>(static_cast<QWidget*>(editor->GetControl())) : nullptr;
        if (window) {
            // The window is docked in the documents' container.
            QWidget& shown = *window->window();
            shown.resize(900, 560);
            LetPaint(shown);
            XMLEditorPresenter& presenter = editor->Presenter();
            TqsVirtualTreeview& tree = window->Treeview()->Tree();
            TqsVirtualTreeNode* top = tree.GetRoot()->GetFirstChild();
            top->Expand(false);
            // In the sample, Default is the first child of the root element and TopicBook the
            // second, hence index 1. Adding or moving elements in kEditorTopic means changing
            // these indexes too.
            TqsVirtualTreeNode* book = top->GetChild(1);
            book->Expand(false);
            book->GetChild(0)->Expand(false);
            // The preview focuses the first topic, "Drawing shapes". The edit picture goes one
            // level deeper to that topic's second child, the paragraph with the misspelled
            // "recieve".
            tree.SetFocusedNode(preview ? book->GetChild(0) : book->GetChild(0)->GetChild(1));
            if (preview) {
                presenter.SetViewMode(kXMLEditorPreviewMode);
            } else {
                presenter.ToggleLiveSpelling();
                window->SyntaxMemo()->setFocus();
            }
            LetPaint(shown);
            // Grabs the editor alone, not the container that was resized above, so the container's
            // own frame stays out of the picture.
            saved = window->grab().save(file, "PNG");
        }
        app->GetDocuments()->CloseAll(soDontSave);
    }
    IntfPtr<IqsViewContainers> containers = app->GetDocViewManager()->GetViewContainers();
    // Item 0 is taken on each pass because the list shrinks as containers close. The loop depends
    // on every close removing its container, as canClose is not looked at afterwards.
    while (containers->GetCount() > 0) {
        bool canClose = true;
        app->GetDocViewManager()->ViewContainer_Close(containers->GetItem(0).get(), nullptr, canClose);
    }
    // Put back before the shutdown, so this global no longer refers to the application being taken
    // down.
    TheApp() = earlierApp;
    app->Shutdown();
    // Clearing has to come before the earlier values are restored. The other way round, it would
    // work on the restored application instead of the temporary one.
    ClearTheQ4XApp();
    TheApplicationObject() = earlierObject;
    TheApplication() = earlier;
    TheQ4XApp() = earlierQ4X;
    return saved;
}

}  // namespace

bool XMLEditorEditPicture(const QString& file) { return WithEditor(file, false); }

bool XMLEditorPreviewPicture(const QString& file) { return WithEditor(file, true); }

// Makes the progress window, moves it to 40 and takes its picture. The owner stays in scope until
// the return, so the window is alive during the grab.
bool XMLOpenProgressPicture(const QString& file) {
    const std::unique_ptr<XMLOpenProgress> progress = MakeXMLOpenProgressWindow("/home/lib/Help/Shapes.topics");
    progress->Report(40);
    // The progress interface is not used as a widget here, so its window is looked up among the
    // top-level ones by object name. Renaming that object makes this function return false.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() != QStringLiteral("XMLOpenProgress")) continue;
        LetPaint(*widget);
        return widget->grab().save(file, "PNG");
    }
    return false;
}

}  // namespace vessaro::screens
