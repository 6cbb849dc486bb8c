#pragma once
// The property inspector window: a two-column grid (the property's title,
// its value in the row's editor: a line, a check box, a line with a "..."
// button, or a pick list) above the documentation of the focused row. F1
// jumps to the focused property in the help file. The logic is
// PropertyInspector's over a TInspectorGrid; this widget draws the grid and
// hands it the user's edits, keys and clicks.

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "framework/properties/host_dialogs.h"
#include "framework/properties/inspector_grid.h"
#include "framework/properties/property_inspector.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTextBrowser;
class QToolButton;
class QTreeWidget;

namespace vessaro {

class TqsPropertyInspector final : public QWidget, private InspectorGridView {
public:
    // Attached to the program's property system unless another is given.
    explicit TqsPropertyInspector(QWidget* parent = nullptr, IntfPtr<IQ4XPropertySystem> propertySystem = nullptr);
    ~TqsPropertyInspector() override;

    PropertyInspector& Inspector() { return *inspector_; }
    TInspectorGrid& Grid() { return grid_; }
    void ShowProperties(IntfPtr<IQ4XTypedProperties> properties);

    QTreeWidget* Rows() const { return rows_; }
    QTextBrowser* Documentation() const { return documentation_; }
    // A row's editor; nullptr when the row has none of that kind.
    QLineEdit* LineEdit(int row) const;
    QCheckBox* CheckBox(int row) const;
    QComboBox* PickList(int row) const;
    QToolButton* Button(int row) const;
    // Rows of properties the predicate names (by property name) show their
    // value masked in the editor; none without one. Set before showing.
    void SetSecretProperties(std::function<bool(const std::string& name)> isSecret) {
        isSecret_ = std::move(isSecret);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct RowEditors {
        QWidget* cell = nullptr;
        QLineEdit* line = nullptr;
        QCheckBox* check = nullptr;
        QComboBox* pick = nullptr;
        QToolButton* button = nullptr;
    };

    void RowsChanged() override;
    void RowTextChanged(int row) override;

    void Rebuild();
    RowEditors MakeEditors(int row);
    void ShowRowText(int row);
    void WatchFocus(QWidget* editor, int row);
    const RowEditors* EditorsOf(int row) const;

    TInspectorGrid grid_;
    IntfPtr<PropertyInspector> inspector_;
    THostFolderBrowseDialog folderDialog_;
    THostFileOpenDialog fileDialog_;
    class DocumentationPane;
    IntfPtr<DocumentationPane> pane_;
    QTreeWidget* rows_;
    QTextBrowser* documentation_;
    std::vector<RowEditors> editors_;
    bool rebuildPending_ = false;
    std::function<bool(const std::string&)> isSecret_;
};

}  // namespace vessaro
