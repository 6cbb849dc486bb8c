// The objects viewer shown through the installed view: the total, the tree
// of namespaces and types with their counts, and FullExpand.

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <string>

#include "gtest/gtest.h"
#include "objectmodel/qt/install_windows.h"
#include "objectmodel/qt/objects_viewer_window.h"
#include "objectmodel/qt/sample_object_models.h"

namespace vessaro {
namespace {

// The rows as "name count" lines, a type indented under its namespace
// when that is expanded.
std::string VisibleRows(QTreeWidget* tree) {
    std::string text;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* space = tree->topLevelItem(i);
        text += space->text(0).toStdString() + " " + space->text(1).toStdString() + "\n";
        if (!space->isExpanded()) continue;
        for (int j = 0; j < space->childCount(); ++j)
            text += "  " + space->child(j)->text(0).toStdString() + " " + space->child(j)->text(1).toStdString() + "\n";
    }
    return text;
}

TEST(ObjectsViewerWindow, ShowsTheTotalAndFullExpandOpensEveryNamespace) {
    TSampleObjectModels sample;
    InstallObjectModelWindows();
    bool ran = false;
    QTimer::singleShot(0, [&] {
        auto* window = dynamic_cast<TObjectsViewerWindow*>(QApplication::activeModalWidget());
        ASSERT_TRUE(window);
        ran = true;
        EXPECT_EQ(window->windowTitle(), "Q4XObjectsViewer");
        EXPECT_EQ(window->InstanceCount()->text(), "4");
        EXPECT_EQ(window->Tree()->headerItem()->text(1), "Instance Count");
        EXPECT_EQ(VisibleRows(window->Tree()), "Draw 3\nDelphi 1\nSystem 0\n");
        QTest::mouseClick(window->FullExpandButton(), Qt::LeftButton);
        EXPECT_EQ(VisibleRows(window->Tree()),
                  "Draw 3\n  Shape 0\n  Circle 2\n  Square 1\nDelphi 1\n  Unit 1\nSystem 0\n  Object 0\n");
        window->close();
    });
    ShowObjectsViewer(sample.Registry());
    SetObjectsViewerView(nullptr);
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace vessaro
