#pragma once
// The wizards' dialogs: "Resolve Unit Names" over TResolveUnitNames, the
// output-engine chooser "Select Output Engine" over its rows, and the form
// "New Output" of the help-project output wizard; and the routine that
// installs their runners into the install points of mainwindow and
// mainwindow/base.

#include <QDialog>
#include <vector>

#include "mainwindow/base/output_wizards.h"
#include "mainwindow/wizards/resolve_unit_names.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTextBrowser;
class QTreeWidget;

namespace vessaro {

class TDataSetTableModel;

class TResolveUnitNamesDialog final : public QDialog {
public:
    // The resolver must be opened and outlive the dialog; OK accepts it.
    explicit TResolveUnitNamesDialog(TResolveUnitNames& resolver, QWidget* parent = nullptr);
    ~TResolveUnitNamesDialog() override;

    QComboBox* DelphiVersion() const { return version_; }
    QCheckBox* CommonPaths() const { return common_; }
    QCheckBox* ProjectDirectory() const { return projectDirectory_; }
    QPlainTextEdit* Paths() const { return paths_; }
    QTableView* Grid() const { return grid_; }
    QPushButton* Button(const QString& text) const;

private:
    void Run(const std::function<void()>& step);

    TResolveUnitNames& resolver_;
    QComboBox* version_;
    QCheckBox* common_;
    QCheckBox* projectDirectory_;
    QPlainTextEdit* paths_;
    QTableView* grid_;
    TDataSetTableModel* model_;
};

class TSelectOutputEngineDialog final : public QDialog {
public:
    explicit TSelectOutputEngineDialog(const std::vector<OutputEngineRow>& rows, QWidget* parent = nullptr);
    QTreeWidget* Grid() const { return grid_; }
    // The row chosen, -1 for none.
    int Chosen() const;

private:
    QTreeWidget* grid_;
};

class TNewOutputWizardDialog final : public QDialog {
public:
    // OK copies the name, stem and template chosen into the form.
    explicit TNewOutputWizardDialog(NewOutputWizardForm& form, QWidget* parent = nullptr);
    QLineEdit* OutputName() const { return outputName_; }
    QLineEdit* FileStem() const { return fileStem_; }
    QListWidget* Templates() const { return templates_; }
    QTextBrowser* Description() const { return description_; }
    QTextBrowser* Content() const { return content_; }
    void done(int result) override;

private:
    void ShowTemplate(int row);

    NewOutputWizardForm& form_;
    QLineEdit* outputName_;
    QLineEdit* fileStem_;
    QListWidget* templates_;
    QTextBrowser* description_;
    QTextBrowser* content_;
};

// Installs the resolver, the chooser and the output wizard's form.
void InstallWizardWindows();

}  // namespace vessaro
