// The text editor's window, its actions and popup menu.

#include "editors/qt/text_editor_window.h"

#include <QtCore/QPointer>
#include <QtWidgets/QMenu>
#include <QtWidgets/QVBoxLayout>

#include "editors/text/text_editor_pictures.h"
#include "foundation/qt/guard.h"
#include "framework/qt/image_list_pixmaps.h"

namespace vessaro {

namespace {

// The view's form over the window; the window may go first (with its
// parent), the form then has no control.
class QtTextEditorForm final : public TextEditorForm {
public:
    explicit QtTextEditorForm(TqsTextEditor& view) : window_(new TfrmTextEditor(view)) {}
    // The QPointer turns null when the window's parent destroys it first, and deleting null does
    // nothing, so the window is destroyed once in either order.
    ~QtTextEditorForm() override { delete window_.data(); }
    // The cast to QWidget* comes before the loss of type, so whoever takes the void* can cast it
    // back to QWidget*. With the window gone the result is null.
    void* Control() override { return static_cast<QWidget*>(window_.data()); }
    // Unlike Control(), this and the two calls below go through the window unchecked, so the
    // window must still exist.
    TqsSyntaxMemo& Memo() override { return window_->SyntaxMemo1()->Memo(); }
    void SetColouring(IntfPtr<TqsScriptParser> parser) override { window_->SyntaxMemo1()->SetColouring(parser); }
    void ShowProperties() override { window_->SyntaxMemo1()->EditParserOptions(); }

private:
    QPointer<TfrmTextEditor> window_;
};

}  // namespace

TfrmTextEditor::TfrmTextEditor(TqsTextEditor& view, QWidget* parent) : QWidget(parent), view_(view) {
    setObjectName(QStringLiteral("frmTextEditor"));
    setWindowTitle(QStringLiteral("frmTextEditor"));
    memo_ = new TQtSyntaxMemo(this);
    memo_->setObjectName(QStringLiteral("SyntaxMemo1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(memo_);

    close_ = MakeAction("acClose", "Close", kImageClose, QKeySequence(QStringLiteral("Ctrl+F4")));
    close_->setToolTip(QStringLiteral("Close Current Window"));
    find_ = MakeAction("acFind", "Find...", kImageFind, QKeySequence(QStringLiteral("Ctrl+F")));
    replace_ = MakeAction("acReplace", "Replace...", kImageReplace, QKeySequence(QStringLiteral("Ctrl+R")));
    properties_ = MakeAction("AcProperties", "Properties...", kImageProperties, QKeySequence());
    // Each handler reaches the view through the reference kept by the window, so the view has to
    // outlive the window. With the window as context object, the connections end with it.
    connect(close_, &QAction::triggered, this, [this] { Guarded([&] { view_.CloseWindow(); }); });
    connect(find_, &QAction::triggered, this, [this] { Guarded([&] { view_.Find(); }); });
    connect(replace_, &QAction::triggered, this, [this] { Guarded([&] { view_.Replace(); }); });
    connect(properties_, &QAction::triggered, this, [this] { Guarded([&] { view_.Properties(); }); });

    popup_ = new QMenu(this);
    // The menu holds the very actions made above, not copies, so a change to an action's state or
    // text shows in the menu as well. They must therefore exist before this point.
    popup_->addAction(close_);
    popup_->addSeparator();
    popup_->addAction(find_);
    popup_->addAction(replace_);
    popup_->addSeparator();
    popup_->addAction(properties_);
    memo_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The signal gives a point in the memo's own coordinates, while popup() wants screen
    // coordinates.
    connect(memo_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popup_->popup(memo_->mapToGlobal(at)); });
}

QAction* TfrmTextEditor::MakeAction(const char* name, const char* caption, int image, const QKeySequence& key) {
    auto* action = new QAction(QString::fromUtf8(caption), this);
    action->setObjectName(QString::fromLatin1(name));
    action->setIcon(QIcon(PixmapOf(TextEditorsDataModule().imgEditorCommand, image)));
    // Properties passes an empty sequence and so gets no shortcut.
    if (!key.isEmpty()) {
        action->setShortcut(key);
        // The key works while the focus is in this window or a child of it. With Qt's default
        // context, two editors inside one top-level window would both claim Ctrl+F, and Qt would
        // run neither.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    }
    // A shortcut is live just on widgets that hold its action; being the parent is not enough.
    addAction(action);
    return action;
}

std::unique_ptr<TextEditorForm> MakeTextEditorWindow(TqsTextEditor& view) {
    return std::make_unique<QtTextEditorForm>(view);
}

}  // namespace vessaro
