// The class inspector window over its model.

#include "browser/qt/inspector_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "browser/qt/browser_pictures.h"
#include "foundation/qt/guard.h"

namespace vessaro {

namespace {

// Visibility codes in the order of the check boxes' bits.
constexpr int kCodePrivate = 0, kCodeProtected = 1, kCodePublic = 2, kCodePublished = 3;

// The tree's own colours until the window is given others: green text
// on the button face.
const QColor kTreeFontColour(0, 128, 0);
const QColor kTreeBackground(240, 240, 240);

// The tree with Enter and Space as a click.
class TInspectorTree final : public QTreeWidget {
public:
    std::function<void()> onEnterOrSpace;

protected:
    // A handled key is not passed on, so the tree does not act on it a second time. Arrows and
    // other keys keep their usual meaning, as do Enter and Space while no handler is set.
    void keyPressEvent(QKeyEvent* event) override {
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) &&
            onEnterOrSpace) {
            onEnterOrSpace();
            return;
        }
        QTreeWidget::keyPressEvent(event);
    }
};

}  // namespace

// Draws a different shape for each code, so they can be told apart without colour. A code outside
// the four known ones gets the published picture through the default branch.
QIcon InspectorVisibilityIcon(int code) {
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(40, 40, 40), 1));
    switch (code) {
        case kCodePrivate:  // a red square with a bar: closed
            p.setBrush(QColor(200, 40, 40));
            p.drawRect(QRectF(3.5, 3.5, 9, 9));
            p.setPen(QPen(Qt::white, 2));
            p.drawLine(QPointF(5, 8), QPointF(11, 8));
            break;
        case kCodeProtected:  // a yellow diamond: for the family
            p.setBrush(QColor(230, 180, 30));
            p.drawPolygon(QPolygonF({QPointF(8, 2), QPointF(14, 8), QPointF(8, 14), QPointF(2, 8)}));
            break;
        case kCodePublic:  // a green circle: open
            p.setBrush(QColor(40, 160, 60));
            p.drawEllipse(QRectF(3, 3, 10, 10));
            break;
        default:  // a blue circle with a ring: published
            p.setBrush(QColor(40, 90, 200));
            p.drawEllipse(QRectF(2, 2, 12, 12));
            p.setBrush(Qt::white);
            p.drawEllipse(QRectF(6, 6, 4, 4));
            break;
    }
    return QIcon(picture);
}

// Builds the controls from top to bottom, connects them to the model and fills them with a first
// Refresh. The signals are connected only after the tabs are added, because adding the first tab
// already changes the current one and would call the model too early.
TBrowserInspectorWindow::TBrowserInspectorWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), font_(kTreeFontColour), background_(kTreeBackground) {
    setObjectName(QStringLiteral("frmClassInspector"));
    setWindowTitle(QString::fromLatin1(kClassInspectorCaption));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);

    classes_ = new QComboBox;
    classes_->setObjectName(QStringLiteral("cboClasses"));
    classes_->setMaxVisibleItems(20);
    layout->addWidget(classes_);
    auto* box = new QGroupBox;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(4, 2, 4, 2);
    // Row and column place a box in the grid, while code is its index in visibility_. The two
    // orders differ: Public stands second on the screen but has code 2.
    const struct {
        int code;
        const char* caption;
        const char* hint;
        bool checked;
        int row, column;
    } boxes[] = {
        {kCodePrivate, "Private", nullptr, false, 0, 0},
        {kCodePublic, "Public", "Display public and automated items", true, 0, 1},
        {kCodeProtected, "Protected", nullptr, true, 1, 0},
        {kCodePublished, "Published", "Display published items", true, 1, 1},
    };
    for (const auto& b : boxes) {
        auto* check = new QCheckBox(QString::fromLatin1(b.caption));
        check->setObjectName(QStringLiteral("chk") + QString::fromLatin1(b.caption));
        check->setChecked(b.checked);
        if (b.hint) check->setToolTip(QString::fromLatin1(b.hint));
        // clicked comes only from the user, not from setChecked, so setting a box in code does not
        // run a command.
        connect(check, &QCheckBox::clicked, this, [this] { Run([this] { VisibilityClicked(); }); });
        visibility_[b.code] = check;
        grid->addWidget(check, b.row, b.column);
    }
    layout->addWidget(box);
    auto* row = new QHBoxLayout;
    alphabetically_ = new QCheckBox(QStringLiteral("Alphabetically"));
    alphabetically_->setObjectName(QStringLiteral("chkAlphabetically"));
    row->addWidget(alphabetically_);
    row->addStretch(1);
    const auto button = [&](const char* name, const char* caption, const char* hint) {
        auto* b = new QToolButton;
        b->setObjectName(QString::fromLatin1(name));
        b->setText(QString::fromLatin1(caption));
        b->setToolTip(QString::fromLatin1(hint));
        b->setAutoRaise(true);
        row->addWidget(b);
        return b;
    };
    blackOnWhite_ = button("btnBlackOnWhite", "B on W", "Switch to black on white in the treeview");
    classTopic_ = button("btnShowClassTopic", "C", "Show class topic");
    diagramTopic_ = button("btnShowDiagramTopic", "D", "Show diagram topic");
    layout->addLayout(row);

    tabs_ = new QTabBar;
    tabs_->setObjectName(QStringLiteral("tabControl1"));
    // All three tabs show whole: the window is never narrower than they are.
    tabs_->setUsesScrollButtons(false);
    tabs_->setElideMode(Qt::ElideNone);
    tabs_->setExpanding(true);
    for (const char* caption : kInspectorTabCaptions) tabs_->addTab(BrowserTabGlyph(0), QString::fromLatin1(caption));
    layout->addWidget(tabs_);
    auto* tree = new TInspectorTree;
    tree_ = tree;
    tree_->setObjectName(QStringLiteral("PMETreeView"));
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(false);
    tree_->setIndentation(19);
    tree_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree_->setUniformRowHeights(true);
    layout->addWidget(tree_, 1);
    additionalText_ = new QLabel;
    additionalText_->setObjectName(QStringLiteral("lblAdditionalText"));
    additionalClassName_ = new QLabel;
    additionalClassName_->setObjectName(QStringLiteral("lblAdditionalClassName"));
    QFont bold = additionalClassName_->font();
    bold.setBold(true);
    additionalClassName_->setFont(bold);
    layout->addWidget(additionalText_);
    layout->addWidget(additionalClassName_);

    // This signal also fires when Refresh fills the list or sets its index. refreshing_ keeps such
    // changes from going back to the model as if the user had chosen a class.
    connect(classes_, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (refreshing_) return;
        Run([this, text] { model_.SelectClass(text.toStdString()); });
    });
    connect(alphabetically_, &QCheckBox::clicked, this,
            [this](bool checked) { Run([this, checked] { model_.SetAlphabetically(checked); }); });
    // Refresh sets the current tab as well, so the same flag guards this handler.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int tab) {
        if (refreshing_) return;
        Run([this, tab] { model_.TabChanged(tab); });
    });
    connect(blackOnWhite_, &QToolButton::clicked, this, [this] {
        // The colours are part of what Refresh compares, so the Refresh at the end of Run sees the
        // change and draws the tree again.
        Run([this] {
            SetTreeColours(Qt::black, Qt::white);
            model_.RebuildTree();
        });
    });
    connect(classTopic_, &QToolButton::clicked, this, [this] { Run([this] { model_.ShowClassTopicClicked(); }); });
    connect(diagramTopic_, &QToolButton::clicked, this,
            [this] { Run([this] { model_.ShowDiagramTopicClicked(); }); });
    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        // The path is worked out before the model acts, while the item surely still exists; the
        // model itself never sees tree items.
        Run([this, item] { model_.NodeClicked(PathOf(item)); });
    });
    // Without a current item PathOf gives a default path, so the key press still reaches the
    // model.
    tree->onEnterOrSpace = [this] { Run([this] { model_.NodeClicked(PathOf(tree_->currentItem())); }); };
    SetTreeColours(font_, background_);
    // drawnShape_ is still empty here while the new shape at least holds the colour names, so this
    // first call always draws the tree.
    Refresh();
    // Taken after the controls are filled, so the size hint counts their contents; the window
    // opens at no less than the two constants.
    resize(sizeHint().expandedTo(QSize(kInspectorWidth, kInspectorHeight)));
}

// The controls' signals come through here: the command changes the model, then Refresh copies the
// model's state back into the controls. A handler therefore need not update the controls itself,
// and a tab, class or sort order that the model did not accept goes back to what the model holds.
template <class Command>
void TBrowserInspectorWindow::Run(Command&& command) {
    Guarded(std::forward<Command>(command));
    Guarded([this] { Refresh(); });
}

// Sends all four states together, since the model takes the set as a whole. Qt changes a box
// before it emits clicked, so the box just clicked already counts with its new state.
void TBrowserInspectorWindow::VisibilityClicked() {
    model_.UpdateVisibilitySet(visibility_[kCodePrivate]->isChecked(), visibility_[kCodeProtected]->isChecked(),
                               visibility_[kCodePublic]->isChecked(), visibility_[kCodePublished]->isChecked());
}

// The palette colours the empty part of the tree, while the two members are what Colour gives to
// each item. Items already drawn keep their old colours until the next Refresh notices the
// difference and redraws them.
void TBrowserInspectorWindow::SetTreeColours(const QColor& font, const QColor& background) {
    font_ = font;
    background_ = background;
    QPalette palette = tree_->palette();
    palette.setColor(QPalette::Text, font);
    palette.setColor(QPalette::Base, background);
    tree_->setPalette(palette);
}

void TBrowserInspectorWindow::SetBlackOnWhiteVisible(bool visible) { blackOnWhite_->setVisible(visible); }

void TBrowserInspectorWindow::SetSymbolTable(TL1OPascalSymbolTable* table) {
    Guarded([this, table] { model_.SetSymbolTable(table); });
    Refresh();
}

void TBrowserInspectorWindow::SelectClass(const std::string& name) {
    // The name is captured by reference, which is enough because Run calls the command before it
    // returns.
    Run([this, &name] { model_.SelectClass(name); });
}

// Turns an item into its place in the model's two-level list. The second child of the third top
// item gives {2, 1}, and the third top item itself gives {2, -1}. Deeper levels are not covered,
// and DrawTree makes none.
TInspectorNodePath TBrowserInspectorWindow::PathOf(QTreeWidgetItem* item) const {
    if (!item) return {};
    if (QTreeWidgetItem* parent = item->parent())
        return {tree_->indexOfTopLevelItem(parent), parent->indexOfChild(item)};
    return {tree_->indexOfTopLevelItem(item), -1};
}

// What the tree's custom drawing does: every item in the tree's colours.
void TBrowserInspectorWindow::Colour(QTreeWidgetItem* item) const {
    item->setForeground(0, font_);
    item->setBackground(0, background_);
}

// Brings every part that depends on the model up to date, except the visibility boxes, which are
// only read. refreshing_ is set for the whole run, so that the combo box and tab signals raised
// here do not call the model again.
void TBrowserInspectorWindow::Refresh() {
    refreshing_ = true;
    QStringList names;
    for (const std::string& name : model_.ClassItems()) names << QString::fromStdString(name);
    // The list is refilled only when a name, the count or the order differs, because clearing it
    // also drops the current choice and would disturb the box at every click.
    bool same = classes_->count() == names.size();
    for (int i = 0; same && i < names.size(); ++i) same = classes_->itemText(i) == names[i];
    if (!same) {
        classes_->clear();
        classes_->addItems(names);
    }
    // An index of -1 leaves the box with no class chosen.
    classes_->setCurrentIndex(model_.ComboIndex());
    if (model_.ComboIndex() < 0 && classes_->isEditable()) classes_->setEditText(QString());
    tabs_->setCurrentIndex(model_.ActiveTab());
    for (int tab = 0; tab < kInspectorTabCount; ++tab) tabs_->setTabIcon(tab, BrowserTabGlyph(model_.TabGlyph(tab)));
    alphabetically_->setChecked(model_.Alphabetically());

    // The tree is drawn again only when its nodes or colours changed, so a
    // click never frees the item it came from.
    std::string shape = font_.name().toStdString() + background_.name().toStdString();
    // The shape is a text of all that is compared. A bold node Foo with image 2 and data 5 adds a
    // new line with Foo*2/5, and its child Bar with data 7 adds a tab and Bar/7. Equal texts leave
    // the drawn items as they are.
    for (const TInspectorNode& node : model_.Nodes()) {
        shape += "\n" + node.Text + (node.Bold ? "*" : "") + std::to_string(node.Image) + "/" + std::to_string(node.Data);
        for (const TInspectorNode& child : node.Children) shape += "\t" + child.Text + "/" + std::to_string(child.Data);
    }
    if (shape != drawnShape_) {
        drawnShape_ = shape;
        DrawTree();
    }
    const TInspectorNodePath selected = model_.Selected();
    // The path is checked against the items really in the tree. A top index out of range leaves
    // the current item alone, and a child index of -1 or out of range selects the parent.
    if (selected.top >= 0 && selected.top < tree_->topLevelItemCount()) {
        QTreeWidgetItem* item = tree_->topLevelItem(selected.top);
        if (selected.child >= 0 && selected.child < item->childCount()) item = item->child(selected.child);
        // Setting the current item in code does not emit itemClicked, so the model gets no click
        // from this.
        if (tree_->currentItem() != item) tree_->setCurrentItem(item);
    }

    additionalText_->setText(QString::fromStdString(model_.AdditionalText()));
    additionalClassName_->setText(QString::fromStdString(model_.AdditionalClassName()));
    classTopic_->setToolTip(QString::fromStdString(model_.ClassTopicHint()));
    diagramTopic_->setToolTip(QString::fromStdString(model_.DiagramTopicHint()));
    refreshing_ = false;
}

// Deletes all items and builds them anew from the model, so a pointer to an item kept from before
// is no longer valid. Screen updates are off meanwhile, which avoids flicker while the tree is
// half built.
void TBrowserInspectorWindow::DrawTree() {
    tree_->setUpdatesEnabled(false);
    tree_->clear();
    QFont boldFont = tree_->font();
    boldFont.setBold(true);
    for (const TInspectorNode& node : model_.Nodes()) {
        // Passing the tree as parent also appends the item, so the top-level indexes match the
        // order of model_.Nodes(), which PathOf and Refresh rely on.
        auto* item = new QTreeWidgetItem(tree_, QStringList(QString::fromStdString(node.Text)));
        if (node.Bold) item->setFont(0, boldFont);
        // A negative image number means a node without a picture.
        if (node.Image >= 0) item->setIcon(0, InspectorVisibilityIcon(node.Image));
        item->setData(0, Qt::UserRole, node.Data);
        Colour(item);
        for (const TInspectorNode& child : node.Children) {
            auto* sub = new QTreeWidgetItem(item, QStringList(QString::fromStdString(child.Text)));
            sub->setIcon(0, InspectorVisibilityIcon(child.Image));
            sub->setData(0, Qt::UserRole, child.Data);
            Colour(sub);
        }
    }
    // This works on the items that exist at the time, so it has to come after the loop.
    tree_->expandAll();
    tree_->setUpdatesEnabled(true);
}

// The model lets go of the symbol table when the window closes, so a closed window does not hold
// on to a table that may be gone later. Before the window is used again it needs a new
// SetSymbolTable.
void TBrowserInspectorWindow::closeEvent(QCloseEvent* event) {
    Guarded([this] { model_.SetSymbolTable(nullptr); });
    QWidget::closeEvent(event);
}

}  // namespace vessaro
