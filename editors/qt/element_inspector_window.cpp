// The element inspector's form.

#include "editors/qt/element_inspector_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

#include "foundation/qt/guard.h"
#include "foundation/qt/qt_text.h"

namespace vessaro {

namespace {

// A click never scrolls the table: Qt would bring a row shown in part into
// view once the double-click time is over, moving the next row under the
// mouse, so the click that follows would edit that row.
class InspectorTable final : public QTableWidget {
public:
    using QTableWidget::QTableWidget;

protected:
    // Auto scroll is off only while the base class handles the press, since that is when the
    // current cell changes. It is turned on again so that moving by keyboard still brings rows
    // into view.
    void mousePressEvent(QMouseEvent* event) override {
        setAutoScroll(false);
        QTableWidget::mousePressEvent(event);
        setAutoScroll(true);
    }
};

}  // namespace

// Builds the table and the description pane, then joins them to the inspector, which holds the
// logic. Focus moves, edits, keys and leaving the form are passed to it, and it calls back through
// the view interface. The signals are connected before the first Refresh, so that method has to
// keep its own changes from being taken for user edits.
TfrmElementInspector::TfrmElementInspector(IntfPtr<TqsElementInspector> inspector, QWidget* parent)
    : QWidget(parent), inspector_(std::move(inspector)), table_(new InspectorTable(0, 2)),
      documentation_(new QPlainTextEdit), stayOnTop_(new QAction("Stay On Top", this)) {
    setObjectName("frmElementInspector");
    setWindowTitle("Element Inspector");
    // Only a form without a parent becomes a window of its own; a docked one keeps the flags of a
    // child widget.
    if (!parent) setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    resize(479, 200);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* splitter = new QSplitter(Qt::Horizontal);
    layout->addWidget(splitter);
    splitter->addWidget(table_);
    splitter->addWidget(documentation_);
    splitter->setSizes({264, 215});
    table_->setObjectName("dxInspector");
    table_->horizontalHeader()->hide();
    table_->verticalHeader()->hide();
    table_->setColumnWidth(0, 101);
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->horizontalHeader()->setMinimumSectionSize(40);
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 6);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Selecting a value is enough to open its editor. The captions stay read-only because Refresh
    // gives them no editable flag.
    table_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // The filter sits on the application because the table creates cell editors on demand and they
    // receive the keys themselves. eventFilter narrows this to the table and the widgets inside
    // it.
    qApp->installEventFilter(this);
    documentation_->setObjectName("Memo1");
    documentation_->setReadOnly(true);

    stayOnTop_->setCheckable(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(this);
        menu.addAction(stayOnTop_);
        menu.exec(mapToGlobal(at));
    });
    connect(stayOnTop_, &QAction::toggled, this, [this](bool on) { Guarded([&] { inspector_->SetStayOnTop(on); }); });
    connect(table_, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (!filling_) Guarded([&] { inspector_->FocusRow(row); });
    });
    // Only the value column is written back. Filling the table raises the same signal, so filling_
    // must be checked here.
    connect(table_, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (filling_ || column != 1) return;
        Guarded([&] { inspector_->EditRow(row, S(table_->item(row, 1)->text())); });
    });
    connect(qApp, &QApplication::focusChanged, this, &TfrmElementInspector::FocusChanged);
    inspector_->SetView(this);
    Refresh();
}

// The inspector is reference counted and can outlive the form, so its view pointer is cleared to
// keep it from calling a destroyed widget.
TfrmElementInspector::~TfrmElementInspector() {
    qApp->removeEventFilter(this);
    inspector_->SetView(nullptr);
}

void TfrmElementInspector::Refresh() {
    // Setting items and the current cell raises the signals that user actions raise. While this is
    // set the handlers ignore them; otherwise a refresh would write values back to the inspector.
    filling_ = true;
    const std::vector<ElementInspectorRow>& rows = inspector_->Rows();
    if (table_->rowCount() != static_cast<int>(rows.size()) ||
        (table_->rowCount() > 0 && table_->item(0, 0)->text() != Q(rows[0].caption))) {
        table_->clearContents();
        table_->setRowCount(static_cast<int>(rows.size()));
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            const ElementInspectorRow& row = rows[static_cast<std::size_t>(r)];
            auto* caption = new QTableWidgetItem(Q(row.caption));
            caption->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            table_->setItem(r, 0, caption);
            table_->setItem(r, 1, new QTableWidgetItem(Q(row.value)));
            if (row.IsPickList()) {
                auto* combo = new QComboBox;
                for (const std::string& item : row.pickItems) combo->addItem(Q(item));
                combo->setCurrentText(Q(row.value));
                // A combo box selects its first entry when filled, and setCurrentText changes
                // nothing for a text it lacks. With entries "yes" and "no" and the value "maybe"
                // it would show "yes", so the index is set to -1 to leave it blank.
                if (combo->findText(Q(row.value)) < 0) combo->setCurrentIndex(-1);
                // textActivated comes only from a choice by the user, so setting the text from
                // code does not write anything. The row number is captured by value because the
                // loop variable is gone by then.
                connect(combo, &QComboBox::textActivated, this, [this, r](const QString& text) {
                    table_->item(r, 1)->setText(text);  // cellChanged writes it
                });
                table_->setCellWidget(r, 1, combo);
            }
        }
    }
    table_->setEnabled(inspector_->Enabled());
    // A negative focused row means there is none to select. An unchanged row is left alone, so the
    // current cell is not set again.
    if (inspector_->FocusedRow() >= 0 && table_->currentRow() != inspector_->FocusedRow())
        table_->setCurrentCell(inspector_->FocusedRow(), 1);
    documentation_->setPlainText(Q(inspector_->Documentation()));
    filling_ = false;
}

void TfrmElementInspector::ShowAndFocus() {
    if (!inspector_->GetStayOnTop()) show();
    // A docked form shares its parent's window, so only a floating one is raised and activated.
    if (!parentWidget()) {
        raise();
        activateWindow();
    }
    table_->setFocus(Qt::OtherFocusReason);
}

// Also reached when the menu action is toggled, by way of the inspector, so the action is changed
// only if it differs; that keeps the two from calling each other endlessly.
void TfrmElementInspector::SetStayOnTop(bool stayOnTop) {
    if (stayOnTop_->isChecked() != stayOnTop) stayOnTop_->setChecked(stayOnTop);
    if (parentWidget()) return;  // a docked form stays where it is
    // Changing a window flag makes Qt hide the window. The size is kept and restored across the
    // change, and show() is needed to bring the form back.
    const QSize size = this->size();
    setWindowFlag(Qt::WindowStaysOnTopHint, stayOnTop);
    resize(size);
    show();
}

bool TfrmElementInspector::eventFilter(QObject* watched, QEvent* event) {
    // Keys reach the table or the cell editor open in it.
    auto* widget = qobject_cast<QWidget*>(watched);
    // Every event of the application passes through here, so the type is checked first; that also
    // makes the cast to QKeyEvent valid. Returning true for a handled key stops it from reaching
    // the table or its cell editor.
    if (event->type() == QEvent::KeyPress && widget && (widget == table_ || table_->isAncestorOf(widget))) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Taking the focus from an open cell editor posts its text.
            if (widget != table_) table_->setFocus(Qt::OtherFocusReason);
            Guarded([this] { inspector_->Accept(); });
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            Guarded([this] { inspector_->Cancel(); });
            return true;
        }
        if (key->key() == Qt::Key_F1) {
            Guarded([this] { inspector_->ShowContextHelp(); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Only a move from inside the form to outside counts as leaving. Going from the table to a cell
// editor does not, while losing focus to no widget at all (now is null) does.
void TfrmElementInspector::FocusChanged(QWidget* old, QWidget* now) {
    const bool wasInside = old && (old == this || isAncestorOf(old));
    const bool isInside = now && (now == this || isAncestorOf(now));
    if (wasInside && !isInside) Guarded([this] { inspector_->Leave(); });
}

void InstallElementInspectorForms() {
    SetElementInspectorFactory([](void* parent) -> IntfPtr<IqsXMLElementInspector> {
        IntfPtr<TqsElementInspector> inspector = MakeInterface<TqsElementInspector>();
        // The cast is unchecked, so the caller must pass a QWidget pointer or null.
        auto* parentWidget = static_cast<QWidget*>(parent);
        auto* form = new TfrmElementInspector(inspector, parentWidget);
        if (parentWidget) {
            // The parent's layout takes the form in and makes it the parent's child. An existing
            // layout is reused, but its margins are set to zero as well.
            if (!parentWidget->layout()) new QVBoxLayout(parentWidget);
            parentWidget->layout()->setContentsMargins(0, 0, 0, 0);
            parentWidget->layout()->addWidget(form);
            form->show();
        }
        // The caller receives the logic object, not the form; the form holds its own reference to
        // the same inspector.
        return IntfPtr<IqsXMLElementInspector>(inspector.get());
    });
}

}  // namespace vessaro
