// The dataset's table model: what each column kind shows, and edits written
// back through Edit and Post.

#include <QPixmap>

#include "foundation/base/errors.h"
#include "foundation/host/scripted_host.h"
#include "foundation/qt/dataset_model.h"
#include "gmock/gmock.h"
#include "gtest/gtest.h"

namespace vessaro {
namespace {

using ::testing::IsEmpty;

// One row of sample data under a table model with five columns, built afresh by each test. The
// tests read cells through the model's roles, or change them through setData and PressButton, and
// then look at the dataset and at the posted string, which grows by one "Name/Size " entry for
// every post. The post handler keeps a pointer to this object, so a Grid must stay where it was
// built. The model is declared after the data it works on and is therefore destroyed first.
struct Grid {
    TqsDataSet data;
    std::string posted;
    std::unique_ptr<TDataSetTableModel> model;

    Grid() {
        data.AddField("Name", FieldType::String);
        data.AddField("Size", FieldType::Integer);
        data.AddField("Done", FieldType::Boolean);
        data.AddField("Kind", FieldType::Integer);
        data.Open();
        data.Append();
        data.SetValue("Name", std::string("Shapes"));
        data.SetValue("Size", std::int64_t{12});
        data.SetValue("Done", true);
        data.SetValue("Kind", std::int64_t{1});
        data.OnAfterPost = [this](TqsDataSet& d) { posted += d.AsString("Name") + "/" + d.AsString("Size") + " "; };
        // Name feeds two columns, the text in column 0 and the button in column 4.
        model = std::make_unique<TDataSetTableModel>(
            data, std::vector<GridColumn>{{"Name", "Unit", GridColumnKind::Text, false},
                                          {"Size", "Size", GridColumnKind::Text, false},
                                          {"Done", "Done", GridColumnKind::Check, false},
                                          {"Kind", "", GridColumnKind::Image, false},
                                          {"Name", "Open", GridColumnKind::Button, false}});
        QPixmap red(4, 4), blue(4, 4);
        red.fill(Qt::red);
        blue.fill(Qt::blue);
        model->SetImages({QIcon(red), QIcon(blue)});
    }
    QModelIndex At(int column) { return model->index(0, column); }
};

TEST(DataSetTableModel, EachColumnKindShowsItsField) {
    Grid g;
    EXPECT_EQ(g.model->rowCount(), 1);
    EXPECT_EQ(g.model->columnCount(), 5);
    EXPECT_EQ(g.model->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Unit");
    EXPECT_EQ(g.model->data(g.At(0), Qt::DisplayRole).toString(), "Shapes");
    EXPECT_EQ(g.model->data(g.At(1), Qt::DisplayRole).toString(), "12");
    EXPECT_EQ(g.model->data(g.At(2), Qt::CheckStateRole).toInt(), Qt::Checked);
    const QIcon icon = g.model->data(g.At(3), Qt::DecorationRole).value<QIcon>();
    // Kind holds 1 and images count from 0, so the second icon, the blue one, is due.
    EXPECT_EQ(icon.pixmap(4, 4).toImage().pixelColor(0, 0), QColor(Qt::blue));
    // The button's caption comes from the field's value, not from the column title "Open".
    EXPECT_EQ(g.model->data(g.At(4), Qt::DisplayRole).toString(), "Shapes");
    EXPECT_TRUE(g.model->flags(g.At(0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(g.model->flags(g.At(2)) & Qt::ItemIsUserCheckable);
    EXPECT_FALSE(g.model->flags(g.At(4)) & Qt::ItemIsEditable);
}

TEST(DataSetTableModel, EditsArePostedAndABadNumberIsShownAndDropped) {
    Grid g;
    // The host is declared before the scope that installs it, so it outlives its own installation.
    ScriptedUserInterfaceHost host;
    ScopedUIHost scope(host);
    host.ExpectMessage("'twelve' is not an integer (field Size)");
    EXPECT_TRUE(g.model->setData(g.At(1), QStringLiteral("40"), Qt::EditRole));
    EXPECT_FALSE(g.model->setData(g.At(1), QStringLiteral("twelve"), Qt::EditRole));
    EXPECT_TRUE(g.model->setData(g.At(2), Qt::Unchecked, Qt::CheckStateRole));
    // Two entries for three edits: the refused "twelve" posts nothing, and the change to Done
    // posts the row again with Size still 40.
    EXPECT_EQ(g.posted, "Shapes/40 Shapes/40 ");
    // The refused edit must not leave the row in an editing state.
    EXPECT_EQ(g.data.State(), DataSetState::Browse);
    EXPECT_EQ(g.data.AsString("Size"), "40");
    EXPECT_EQ(g.data.AsString("Done"), "False");
    EXPECT_THAT(host.Problems(), IsEmpty());
}

TEST(DataSetTableModel, AButtonRunsItsHandlerThroughTheGuard) {
    Grid g;
    ScriptedUserInterfaceHost host;
    ScopedUIHost scope(host);
    host.ExpectMessage("no such unit");
    std::string pressed;
    g.model->OnButton = [&](int row, const std::string& field) {
        // Recorded before the throw, so the test can tell that the handler ran.
        pressed = std::to_string(row) + field;
        throw Exception("no such unit");
    };
    g.model->PressButton(g.At(4));
    // Column 0 also shows Name, so a wrong call would leave the same "0Name"; it would be noticed
    // by its second message, which the host does not expect.
    g.model->PressButton(g.At(0));  // not a button
    EXPECT_EQ(pressed, "0Name");
    EXPECT_THAT(host.Problems(), IsEmpty());
}

}  // namespace
}  // namespace vessaro
