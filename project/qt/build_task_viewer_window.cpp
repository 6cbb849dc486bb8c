// The build-task viewer's window.

#include "project/qt/build_task_viewer_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "foundation/qt/guard.h"
#include "foundation/qt/qt_text.h"

namespace vessaro {

namespace {

using Page = TBuildTaskViewerModel::Page;

// Top-level nodes are added to the tree itself, as parent is null there; each deeper call passes
// the item just made. Items belong to their parent or tree, so clearing the tree frees them all.
void AddNodes(QTreeWidgetItem* parent, QTreeWidget* tree, const std::vector<TDependencyTreeNode>& nodes) {
    for (const TDependencyTreeNode& node : nodes) {
        auto* item = parent ? new QTreeWidgetItem(parent, {Q(node.title)}) : new QTreeWidgetItem(tree, {Q(node.title)});
        AddNodes(item, tree, node.children);
    }
}

}  // namespace

TBuildTaskViewerDialog::TBuildTaskViewerDialog(TBuildTaskViewerModel& model, QWidget* parent)
    : QDialog(parent), model_(model),
      execute_(new QPushButton(QString::fromLatin1(TBuildTaskViewerModel::kExecuteButton))),
      makeTree_(new QCheckBox(QString::fromLatin1(TBuildTaskViewerModel::kMakeTreeBox))),
      invokeExecutor_(new QCheckBox(QString::fromLatin1(TBuildTaskViewerModel::kInvokeExecutorBox))),
      pages_(new QTabWidget) {
    setWindowTitle(QStringLiteral("Build Tasks"));
    auto* groups = new QVBoxLayout;
    generators_ = MakeGroup(TBuildTaskViewerModel::kGeneratorsGroup, groups);
    linearizers_ = MakeGroup(TBuildTaskViewerModel::kLinearizersGroup, groups);
    auto* execution = new QVBoxLayout;
    execution->addWidget(execute_);
    execution->addWidget(makeTree_);
    execution->addWidget(invokeExecutor_);
    execution->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addLayout(groups, 1);
    top->addLayout(execution);

    // The loop index is at once the Page value, the place in lists_ and kPageCaptions, and the tab
    // position. ShowModel relies on this when it turns the active page into a tab index, so a new
    // or reordered page must change all of them together.
    for (int i = 0; i < 4; ++i) {
        auto* list = new QTreeWidget;
        if (static_cast<Page>(i) == Page::DependencyTree) {
            list->setHeaderLabels({QStringLiteral("Title")});
        } else {
            list->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Title")});
            list->setRootIsDecorated(false);
            list->header()->resizeSection(0, 200);
        }
        lists_[i] = list;
        pages_->addTab(list, QString::fromLatin1(TBuildTaskViewerModel::kPageCaptions[i]));
    }

    auto* layout = new QVBoxLayout(this);
    // Until now the widgets had no parent; adding the nested layouts to the dialog's own layout
    // makes the dialog their owner.
    layout->addLayout(top);
    layout->addWidget(pages_, 1);
    resize(640, 480);

    // Each handler runs inside Guarded because Qt does not support exceptions leaving a slot.
    connect(generators_.refresh, &QPushButton::clicked, this,
            [this] { Guarded([this] { Refresh(generators_, model_.generators); }); });
    connect(linearizers_.refresh, &QPushButton::clicked, this,
            [this] { Guarded([this] { Refresh(linearizers_, model_.linearizers); }); });
    connect(execute_, &QPushButton::clicked, this, [this] { Guarded([this] { Execute(); }); });
    ShowModel();
}

TBuildTaskViewerDialog::Group TBuildTaskViewerDialog::MakeGroup(const char* caption, QVBoxLayout* into) {
    auto* box = new QGroupBox(QString::fromLatin1(caption));
    // The initializers follow the field order of Group: category, components, refresh.
    Group group{new QLineEdit, new QComboBox, new QPushButton(QStringLiteral("Refresh"))};
    auto* layout = new QHBoxLayout(box);
    layout->addWidget(group.category, 2);
    layout->addWidget(group.components, 1);
    layout->addWidget(group.refresh);
    into->addWidget(box);
    return group;
}

void TBuildTaskViewerDialog::Refresh(const Group& group, TBuildTaskViewerModel::ComponentChoice& choice) {
    // The typed category has to be stored before choice.Refresh, and ShowModel comes last to show
    // the names the choice then holds.
    choice.category = group.category->text().toStdString();
    choice.Refresh();
    ShowModel();
}

void TBuildTaskViewerDialog::Execute() {
    // The index is -1 when the box is empty or nothing is chosen, and the model receives it as
    // such.
    model_.generators.selected = generators_.components->currentIndex();
    model_.linearizers.selected = linearizers_.components->currentIndex();
    model_.makeDependencyTree = makeTree_->isChecked();
    model_.invokeTaskExecutor = invokeExecutor_->isChecked();
    // The pages filled before an error show too.
    struct Show {
        TBuildTaskViewerDialog& dialog;
        // Runs on a normal return and also while an exception unwinds, before Guarded's caller
        // goes on. Destructors are noexcept by default, so ShowModel must not throw from here.
        ~Show() { dialog.ShowModel(); }
    } show{*this};
    model_.Execute();
}

// Rewrites the widgets from the model, never the other way round, so input that is to survive must
// be stored in the model first. Lists are cleared before they are filled, which makes repeated
// calls harmless.
void TBuildTaskViewerDialog::ShowModel() {
    const auto fillChoice = [](const Group& group, const TBuildTaskViewerModel::ComponentChoice& choice) {
        group.category->setText(Q(choice.category));
        group.components->clear();
        for (const std::string& name : choice.names) group.components->addItem(Q(name));
        // Comes after the items, since an index means nothing in an empty box. Qt selects the
        // first item added to an empty box, so a selected value of -1 is needed here to show none.
        group.components->setCurrentIndex(choice.selected);
    };
    fillChoice(generators_, model_.generators);
    fillChoice(linearizers_, model_.linearizers);
    makeTree_->setChecked(model_.makeDependencyTree);
    invokeExecutor_->setChecked(model_.invokeTaskExecutor);
    for (Page page : {Page::BeforeExpansion, Page::AfterExpansion, Page::AfterSorting}) {
        QTreeWidget* list = List(page);
        list->clear();
        for (const TBuildTaskViewerRow& row : model_.Rows(page)) new QTreeWidgetItem(list, {Q(row.name), Q(row.title)});
    }
    QTreeWidget* tree = List(Page::DependencyTree);
    tree->clear();
    AddNodes(nullptr, tree, model_.Tree());
    // expandAll reaches only items already present, so it follows AddNodes.
    tree->expandAll();
    pages_->setCurrentIndex(static_cast<int>(model_.ActivePage()));
}

void RunBuildTaskViewer(TBuildTaskViewerModel& model) {
    // The dialog lives on the stack and exec blocks until it is closed, so the model need only
    // outlast this call. With no active window the parent is null and the dialog stands alone.
    TBuildTaskViewerDialog dialog(model, QApplication::activeWindow());
    dialog.exec();
}

}  // namespace vessaro
