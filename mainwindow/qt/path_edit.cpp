// The path editor's line edit and browse button.

#include "mainwindow/qt/path_edit.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>

#include "foundation/qt/guard.h"
#include "foundation/qt/qt_text.h"
#include "foundation/qt/small_pictures.h"

namespace vessaro {

namespace {

// Draws a path field as a line edit and a browse button over an editor object that holds the text.
// Typed text goes through textChanged into the editor and then to the changed callback. A browse
// runs the editor's ButtonClick and copies the result back into the line edit, which reports it
// the same way. The shortcut keys end in the same Click as the button.
void DrawFolder(QPainter& p) {
    p.setPen(QColor(150, 110, 20));
    p.setBrush(QColor(245, 200, 80));
    p.drawRect(1, 4, 13, 9);
    p.drawRect(1, 2, 5, 2);
}

void DrawPage(QPainter& p) {
    p.setPen(QColor(90, 90, 90));
    p.setBrush(Qt::white);
    p.drawRect(3, 1, 9, 13);
    p.drawLine(5, 5, 10, 5);
    p.drawLine(5, 8, 10, 8);
}

}  // namespace

QIcon PathEditorGlyph(const std::string& glyphName) {
    QPixmap picture = BlankSmallPicture();
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing, false);
    if (glyphName == "QS_BMP_BROWSE_FOLDERS") {
        DrawFolder(p);
    } else if (glyphName == "QS_BMP_OPEN_FILE") {
        DrawPage(p);
        p.setPen(QColor(30, 120, 30));
        p.drawLine(9, 10, 14, 10);
        p.drawLine(12, 8, 14, 10);
        p.drawLine(12, 12, 14, 10);
    } else if (glyphName == "QS_BMP_SAVE_FILE") {
        DrawFloppyDisk(p);
    } else {
        // "QS_BMP_DOTS" and "QS_BMP_BROWSE": three dots.
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        // Without a pen drawRect fills exactly 2 by 2 pixels: the dots cover x 3-4, 7-8 and 11-12,
        // with two empty pixels between them.
        for (int x : {3, 7, 11}) p.drawRect(x, 10, 2, 2);
    }
    return QIcon(picture);
}

TPathEdit::TPathEdit(std::unique_ptr<TqsCustomPathEditor> editor, QWidget* parent)
    : QWidget(parent), editor_(std::move(editor)), edit_(new QLineEdit(this)), button_(new QToolButton(this)) {
    setObjectName(Q(editor_->Name()));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(edit_, 1);
    layout->addWidget(button_);
    // Set before textChanged is connected below, so showing the editor's first text neither writes
    // it back nor runs changed.
    edit_->setText(Q(editor_->Text()));
    edit_->setReadOnly(editor_->EditControlIsReadOnly);
    edit_->setToolTip(Q(editor_->Hint));
    edit_->installEventFilter(this);
    button_->setAutoRaise(true);
    button_->setIcon(PathEditorGlyph(editor_->GlyphName()));
    button_->setToolTip(Q(editor_->Hint));
    const int side = edit_->sizeHint().height();
    button_->setFixedSize(side, side);
    connect(button_, &QToolButton::clicked, this, [this] { Click(); });
    connect(edit_, &QLineEdit::textChanged, this, [this](const QString& text) {
        Guarded([&] {
            editor_->SetText(text.toStdString());
            if (changed) changed();
        });
    });
}

TPathEdit::~TPathEdit() = default;

void TPathEdit::SetText(const QString& text) { edit_->setText(text); }

QString TPathEdit::Text() const { return edit_->text(); }

void TPathEdit::TakeEditorText() {
    const QString text = Q(editor_->Text());
    // A differing text raises textChanged, which stores it in the editor and runs changed. When
    // the two already agree, as after a cancelled browse, nothing is reported.
    if (edit_->text() != text) edit_->setText(text);
}

void TPathEdit::Click() {
    Guarded([this] {
        editor_->ButtonClick();
        TakeEditorText();
    });
}

bool TPathEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool ctrlEnter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                               (key->modifiers() & Qt::ControlModifier);
        const bool altDown = key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier);
        if (ctrlEnter || altDown) {
            Click();
            // The key press stops here; passed on, the line edit would handle it as well.
            return true;
        }
    }
    // The focus event is not consumed: the line edit still does its own focus-out work after left
    // has run.
    if (watched == edit_ && event->type() == QEvent::FocusOut && left) Guarded([this] { left(); });
    return QWidget::eventFilter(watched, event);
}

}  // namespace vessaro
