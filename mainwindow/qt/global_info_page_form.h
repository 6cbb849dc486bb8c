#pragma once
// The form of Global Configuration's read-only pages (output engines,
// database drivers, About): a line above a table, from GlobalInfoPageOf
// (mainwindow/nodeeditors/global_info_pages.h).

#include "mainwindow/qt/node_editor_form.h"

class QLabel;
class QTreeWidget;

namespace vessaro {

class TfrmInfoNodeEditor_GlobalInfoPage final : public TfrmQ4XInfoNodeEditorBase {
public:
    TfrmInfoNodeEditor_GlobalInfoPage();

    void LoadFromCurrentNode() override;
    // Nothing on the page can be changed.
    void SaveToCurrentNode() override {}

    QLabel* Heading() const { return heading_; }
    QTreeWidget* Table() const { return table_; }

protected:
    std::string EditorClassName() const override { return "TfrmInfoNodeEditor_GlobalInfoPage"; }

private:
    QLabel* heading_;
    QTreeWidget* table_;
};

}  // namespace vessaro
