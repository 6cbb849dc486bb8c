// The sample workbench of the view container and the debug viewers.

#include "framework/qt/sample_viewers.h"

#include <QFile>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>

#include "foundation/base/errors.h"
#include "foundation/qt/small_pictures.h"
#include "framework/actions/actions.h"
#include "framework/actions/actions_handlers.h"
#include "framework/application/addins.h"
#include "framework/application/debug_viewers.h"
#include "framework/actions/simple_action.h"
#include "framework/qt/debug_viewer_windows.h"
#include "framework/qt/image_list_pixmaps.h"
#include "framework/qt/install_viewers.h"

namespace vessaro {

namespace {

// Puts sample data behind the program's global application object and component registry, and
// takes both down again. The constructor installs the viewer windows, then builds the application
// with its add-ins, images and actions, and last the registry with the services and debug actions.
// Open writes a file to a temporary directory and opens it through the application's documents,
// where TTextViewerAddIn offers TTextViewer as the editor. As both globals are replaced, one
// workbench should live at a time, and its destructor's order matters.
TqsBitmap Picture(const QColor& fill, const QString& letter) {
    QPixmap pixmap = BlankSmallPicture();
    QPainter p(&pixmap);
    DrawDisc(p, fill);
    DrawLetter(p, letter, Qt::white);
    p.end();
    return BitmapOf(pixmap.toImage());
}

// The document kinds' pictures: Pascal, XML, text.
int ImageOfExtension(const std::string& extension) {
    // The results are positions in the window's document type images, so they rely on the
    // constructor adding the P, X and T pictures in that order. The comparison is exact: "pas"
    // gives 0, "PAS" gives 2.
    if (extension == "pas") return 0;
    if (extension == "xml") return 1;
    return 2;
}

// Shows the document's text, read-only.
class TTextViewer : public TqsQ4XObject, public virtual IqsDocumentEditor {
public:
    // Null until LoadDocument has made the widget, and null again once Qt has destroyed it.
    void* GetControl() override { return control_.data(); }
    int GetID() override { return id_; }
    void SetID(int id) override { id_ = id; }
    // Frees nothing itself: the request goes to the view manager, and ReleaseView lets go of the
    // widget and the document.
    void Close(int saveOption) override { TheApplication()->GetDocViewManager()->View_Close(this, saveOption); }
    void ReleaseView() override {
        // Deferred, so that a release started from one of the widget's own events can still
        // finish. The document is dropped at once, after which GetImageIndex answers -1.
        if (control_) control_->deleteLater();
        document_.reset();
    }
    IntfPtr<IqsDocument> GetDocument() override { return document_; }
    int GetImageIndex() override { return document_ ? document_->GetImageIndex() : -1; }
    // Makes the widget without a parent and fills it from the file on disk, read as UTF-8. If the
    // file cannot be opened, the view is still created but stays empty.
    void LoadDocument(IqsDocument* document) override {
        document_ = document;
        QFile file(QString::fromStdString(document->GetFileName()));
        control_ = new QPlainTextEdit;
        control_->setReadOnly(true);
        if (file.open(QIODevice::ReadOnly)) control_->setPlainText(QString::fromUtf8(file.readAll()));
    }
    void SaveDocument(IqsDocument*, const std::string&, bool) override {}

protected:
    ~TTextViewer() override {
        // A widget with a parent is that parent's to delete; one that was never placed in a window
        // would have no other owner.
        if (control_ && !control_->parent()) delete control_.data();
    }

private:
    QPointer<QPlainTextEdit> control_;
    IntfPtr<IqsDocument> document_;
    int id_ = 0;
};

class TTextViewerAddIn : public TqsAddInBase, public virtual IqsDocumentEditorAddIn {
public:
    TTextViewerAddIn() {
        SetInfo(TGUID::Parse("{6A3F0C10-5E2B-4C7D-9D41-0B7E5A9C2F11}"), "TextViewer", "Text Viewer", "", "");
    }
    // The same score for any document, so the choice of this viewer does not depend on the file's
    // kind.
    int GetEditScore(IqsDocument*) override { return 1; }
    bool WantsMasterView(IqsDocument*) override { return true; }
    IntfPtr<IqsDocumentEditor> CreateEditor() override { return IntfPtr<IqsDocumentEditor>(new TTextViewer); }
    int GetImageIndex(IqsDocument* document) override { return ImageOfExtension(document->GetExtension()); }
};

// Fills the "Small" list with pictures and registers those that have a path. The "?" picture has
// an empty path, so it takes up an index without getting a name.
void FillImages(IqsQ4XImageLists& system, ImageListControl& control, ImageListControl& large) {
    IntfPtr<IqsQ4XImageList> small = system.Register("Small");
    small->SetImageList(&control);
    const struct {
        const char* path;
        QColor fill;
        const char* letter;
    } images[] = {
        {"Actions/Open", QColor(0x30, 0x80, 0x30), "O"},
        {"Actions/Save", QColor(0x30, 0x50, 0xB0), "S"},
        {"", QColor(0x80, 0x80, 0x80), "?"},
        {"Nodes/Unit", QColor(0xB0, 0x60, 0x20), "U"},
    };
    for (const auto& image : images) {
        const int index = control.Add(Picture(image.fill, QString::fromUtf8(image.letter)));
        // Uses the index Add returned, not a count of the named images: starting from an empty
        // list, "Nodes/Unit" gets 3, since the unnamed picture holds 2.
        if (*image.path) small->RegisterImage(image.path)->SetIndex(index);
    }
    // A category without images, for showing how the browser presents one.
    small->GetCategories()->Register("Empty");
    system.Register("Large")->SetImageList(&large);
}

// Needs the named images of FillImages to be registered already, since it looks them up by path.
// The three actions are filled in to different degrees: "acBuild" has neither hint nor image.
void FillActions(IqsActionSystem& actions, IqsQ4XImageList& small) {
    IntfPtr<IqsAction> open = actions.Add("{7C0E3A51-0001-4B6E-8F20-3D9A1C5E7B01}");
    open->SetName("acFileOpen");
    open->SetShortCaption("Open");
    open->SetLongCaption("Open a file...");
    open->SetHint("Opens a file in its editor");
    open->SetImage(small.FindImage("Actions/Open"));
    // Of the three actions, this one alone is given a default handler here.
    open->SetDefaultHandler(IntfPtr<IqsActionHandler>(new TqsBaseActionHandler));
    IntfPtr<IqsAction> save = actions.Add("{7C0E3A51-0002-4B6E-8F20-3D9A1C5E7B01}");
    save->SetName("acFileSave");
    save->SetShortCaption("Save");
    save->SetHint("Saves the active document");
    save->SetImage(small.FindImage("Actions/Save"));
    IntfPtr<IqsAction> build = actions.Add("{7C0E3A51-0003-4B6E-8F20-3D9A1C5E7B01}");
    build->SetName("acBuild");
    build->SetShortCaption("Build");
}

// The instance behind both sample services; it adds nothing to the base class, as the samples only
// need an object to exist.
class TService : public TInterfacedObject {};

}  // namespace

SampleWorkbench::SampleWorkbench() : factory_(new TQ4XStandardComponentFactory) {
    InstallFrameworkViewers();
    const struct {
        QColor fill;
        const char* letter;
    } kinds[] = {{QColor(0x20, 0x60, 0xB0), "P"}, {QColor(0xB0, 0x40, 0x20), "X"}, {QColor(0x70, 0x70, 0x70), "T"}};
    // The order P, X, T is the one ImageOfExtension counts on.
    for (const auto& kind : kinds) window_.DocumentTypeImages()->Add(Picture(kind.fill, QString::fromUtf8(kind.letter)));
    app_ = CreateQ4XApplicationObject<TqsVessaroApplication>(&window_);
    app_->RegisterStandardCategories();
    // TTextViewer reaches the application through the global, so this has to be set before a
    // document is opened; app_ keeps the object alive meanwhile.
    SetTheQ4XApp(app_.get());
    app_->RegisterInternalAddIn(kViewContainerAddInsCategory,
                                IntfPtr<IInterface>(static_cast<IqsComponent*>(new TqsMultiDocContainerAddIn)))
        ->SetInstalled(true);
    app_->RegisterInternalAddIn(kDocumentEditorAddInsCategory,
                                IntfPtr<IInterface>(static_cast<IqsComponent*>(new TTextViewerAddIn)))
        ->SetInstalled(true);
    // Kept in a member as well as registered, so that ImageListBrowser can hand out this very
    // add-in.
    browser_ = new TqsImageListBrowserAddIn;
    app_->RegisterInternalAddIn(kMiscAddInsCategory, IntfPtr<IInterface>(static_cast<IqsComponent*>(browser_.get())))
        ->SetInstalled(true);
    // Images first: FillActions finds the "Small" list by name and takes its pictures from it.
    FillImages(*app_->GetImageListSystem(), smallImages_, largeImages_);
    FillActions(*app_->GetActionSystem(), *app_->GetImageListSystem()->Find("Small"));

    factory_->RegisterFunctionWithInfo(
        "Services/Parsers", "Pascal", [](IQ4XComponent*) { return IntfPtr<IInterface>(new TService); },
        "Object Pascal parser", "Reads units", nullptr);
    factory_->RegisterFunctionWithInfo(
        "Services", "Indexer", [](IQ4XComponent*) { return IntfPtr<IInterface>(new TService); }, "Keyword index",
        "", nullptr);
    RegisterDebugViewers(*factory_);
    // The registry is created once the factory holds the services and the debug viewers.
    TheComponentRegistry() = IntfPtr<IQ4XApplication>(new TQ4XApplication(*factory_));
    // Asks the parser for its instance and leaves the indexer alone, so the two services differ in
    // what a viewer can show.
    Registry().MustFindComponent("Services/Parsers", "Pascal")->GetActiveInstance();
    // DebugAction adds a component that is not there yet, so these three exist before the first
    // viewer looks.
    for (const char* name : {"showcomponentsviewer", "actionviewer", "ImageListViewer"}) DebugAction(name);
}

SampleWorkbench::~SampleWorkbench() {
    // The windows that hold the application go with it.
    delete OpenImageListBrowser();
    // Documents close while the application and its view manager still work, and with soDontSave.
    app_->GetDocuments()->CloseAll(soDontSave);
    window_.Forget();
    app_->Shutdown();
    ClearTheQ4XApp();
    // The packages are released while the registry is still in place; only then is the global
    // reference dropped.
    TheComponentRegistry()->ReleasePackages();
    TheComponentRegistry().reset();
    browser_.reset();
    app_.reset();
    // Passing null takes back the windows the constructor installed, after the objects that could
    // ask for them are gone.
    InstallDebugViewerWindows(nullptr);
    InstallViewContainerForms(nullptr);
}

IntfPtr<IqsDocument> SampleWorkbench::Open(const std::string& name, const std::string& text) {
    const QString path = dir_.filePath(QString::fromStdString(name));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(text.data(), static_cast<qint64>(text.size()));
    // Closed before opening, so the bytes are on disk when the viewer reads the file back. Opening
    // for writing truncates, so reusing a name replaces the old text.
    file.close();
    return app_->GetDocuments()->Open(path.toStdString(), nullptr);
}

TqsMultiDocContainer* SampleWorkbench::Container() {
    IntfPtr<IqsViewContainers> containers = app_->GetDocViewManager()->GetViewContainers();
    // Looks only at the first container, and gives nullptr as well when that is of another class.
    return containers->GetCount() > 0 ? dynamic_cast<TqsMultiDocContainer*>(containers->GetItem(0).get()) : nullptr;
}

IntfPtr<IQ4XComponent> SampleWorkbench::DebugAction(const std::string& name) {
    // The cast to a reference throws if the registry is not a TQ4XApplication; the constructor
    // puts one there.
    IntfPtr<IQ4XComponentPackage> builtIn = dynamic_cast<TQ4XApplication&>(Registry()).GetBuiltInPackage();
    return Registry().FindOrAddComponent(kDebugSimpleActionsCategory, name, builtIn.get());
}

}  // namespace vessaro
