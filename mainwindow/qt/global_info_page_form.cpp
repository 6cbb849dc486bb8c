// The form of Global Configuration's read-only pages.

#include "mainwindow/qt/global_info_page_form.h"

#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "foundation/qt/qt_text.h"
#include "framework/actions/info_node_trees.h"
#include "mainwindow/nodeeditors/global_info_pages.h"

namespace vessaro {

// Shows one of several read-only information pages as a heading label above a table. The
// constructor builds the two widgets once and hands them to the form through their parent; each
// load then looks the page up by the class ID of the current node and refills both. So the same
// form serves different node classes, and nothing of the last page stays behind.
TfrmInfoNodeEditor_GlobalInfoPage::TfrmInfoNodeEditor_GlobalInfoPage()
    : heading_(new QLabel(this)), table_(new QTreeWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    heading_->setObjectName(QStringLiteral("lblHeading"));
    heading_->setWordWrap(true);
    heading_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    table_->setObjectName(QStringLiteral("lvItems"));
    table_->setRootIsDecorated(false);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(heading_);
    layout->addWidget(table_, 1);
}

void TfrmInfoNodeEditor_GlobalInfoPage::LoadFromCurrentNode() {
    const IntfPtr<IqsWriteableInfoNode> node = GetCurrentNode();
    // Without a current node, or with a node that has no class, the lookup gets an empty ID.
    const GlobalInfoPage page =
        GlobalInfoPageOf(node && node->GetClass() ? node->GetClass()->GetID() : std::string());
    heading_->setText(Q(page.heading));
    table_->clear();
    QStringList columns;
    bool named = false;
    for (const std::string& column : page.columns) {
        columns << Q(column);
        named = named || !column.empty();
    }
    table_->setColumnCount(static_cast<int>(columns.size()));
    table_->setHeaderLabels(columns);
    // One titled column is enough to show the header row. Columns with empty titles still count
    // towards the column number, but if all are empty the header is hidden.
    table_->setHeaderHidden(!named);
    for (const std::vector<std::string>& row : page.rows) {
        QStringList cells;
        for (const std::string& cell : row) cells << Q(cell);
        // The table passed to the constructor owns the item, so clear() above deletes the rows of
        // the last load.
        new QTreeWidgetItem(table_, cells);
    }
    for (int column = 0; column < table_->columnCount(); ++column) table_->resizeColumnToContents(column);
}

}  // namespace vessaro
