#pragma once
// The class inspector window "ClassInspector": the class combo, the four
// visibility boxes, "Alphabetically", the speed buttons, the tabs
// "Properties", "Methods" and "Events" with their glyphs over the tree, and
// the two bottom labels. Non-modal; it draws its model, and its items take
// the tree's font and background colours.

#include <QColor>
#include <QWidget>
#include <string>

#include "browser/class_inspector.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QTabBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace vessaro {

// The smallest default size; the window grows to what it shows.
inline constexpr int kInspectorWidth = 235;
inline constexpr int kInspectorHeight = 503;

// The images of the four visibility codes (private, protected, public,
// published), drawn in code.
QIcon InspectorVisibilityIcon(int code);

class TBrowserInspectorWindow final : public QWidget {
public:
    explicit TBrowserInspectorWindow(QWidget* parent = nullptr);

    TClassInspectorModel& Model() { return model_; }
    // The tree's font and background colours, which every item takes.
    void SetTreeColours(const QColor& font, const QColor& background);
    void SetBlackOnWhiteVisible(bool visible);
    // Draws the model again.
    void Refresh();
    void SetSymbolTable(TL1OPascalSymbolTable* table);
    void SelectClass(const std::string& name);

    QComboBox* Classes() const { return classes_; }
    QCheckBox* VisibilityBox(int code) const { return visibility_[code]; }
    QCheckBox* AlphabeticallyBox() const { return alphabetically_; }
    QTabBar* Tabs() const { return tabs_; }
    QTreeWidget* Tree() const { return tree_; }
    QLabel* AdditionalText() const { return additionalText_; }
    QLabel* AdditionalClassName() const { return additionalClassName_; }
    QToolButton* BlackOnWhiteButton() const { return blackOnWhite_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    template <class Command>
    void Run(Command&& command);
    void VisibilityClicked();
    TInspectorNodePath PathOf(QTreeWidgetItem* item) const;
    void Colour(QTreeWidgetItem* item) const;
    void DrawTree();

    TClassInspectorModel model_;
    QComboBox* classes_ = nullptr;
    QCheckBox* visibility_[4] = {};
    QCheckBox* alphabetically_ = nullptr;
    QToolButton* blackOnWhite_ = nullptr;
    QToolButton* classTopic_ = nullptr;
    QToolButton* diagramTopic_ = nullptr;
    QTabBar* tabs_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    QLabel* additionalText_ = nullptr;
    QLabel* additionalClassName_ = nullptr;
    QColor font_;
    QColor background_;
    std::string drawnShape_;
    bool refreshing_ = false;
};

}  // namespace vessaro
