#pragma once
// The two new-project wizards drawn over their pages' logic
// (mainwindow/wizards/new_project_pages.h): "Creating a New Help Project" (an
// end-user help project) and "Creating a Library project file" (a library
// from a source directory or a .dpr file). Finish writes the project under
// the wait cursor; a question declined or an error keeps the wizard open on
// its page; after writing, the wizard hides and the caller's afterFinish
// opens the project (shown again when that raises).

#include <QWizard>
#include <QWizardPage>
#include <functional>

#include "mainwindow/wizards/new_project_pages.h"

class QCheckBox;
class QLineEdit;
class QListWidget;
class QTextBrowser;

namespace vessaro {

class TPathEdit;

// Cuts the wizard's handlers off its fields before the fields go, so that
// no focus or text change reaches a wizard being destroyed.
void DisconnectWizardFields(QWizard& wizard, std::initializer_list<TPathEdit*> pathEdits);

// A wizard page whose completion, entering and leaving are the page logic's.
class TWizardPage final : public QWizardPage {
public:
    explicit TWizardPage(const QString& title, QWidget* parent = nullptr);
    std::function<bool()> complete;
    std::function<void()> entering;
    std::function<bool()> leaving;
    bool isComplete() const override;
    void initializePage() override;
    bool validatePage() override;
    void Recheck() { emit completeChanged(); }
};

class TNewHelpProjectWizard final : public QWizard {
public:
    TNewHelpProjectWizard(TqsVessaroTemplateManager& templates, TAfterWizardFinish afterFinish,
                          QWidget* parent = nullptr);
    ~TNewHelpProjectWizard() override;

    TNewHelpProjectPages& Pages() { return pages_; }
    // What the Help button does (the page of the manual on new projects).
    std::function<void()> onHelp;
    QLineEdit* Company() const { return company_; }
    QLineEdit* Product() const { return product_; }
    QLineEdit* ExeName() const { return exeName_; }
    QListWidget* TemplateList() const { return templateList_; }
    QTextBrowser* Description() const { return description_; }
    TPathEdit* OutputPath() const { return outputPath_; }
    QCheckBox* WhatsThis() const { return whatsThis_; }

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    TNewHelpProjectPages pages_;
    TAfterWizardFinish afterFinish_;
    bool activated_ = false;
    bool listed_ = false;
    TWizardPage* page1_;
    TWizardPage* page3_;
    QLineEdit* company_;
    QLineEdit* product_;
    QLineEdit* exeName_;
    QListWidget* templateList_;
    QTextBrowser* description_;
    TPathEdit* outputPath_;
    QCheckBox* whatsThis_;
};

class TNewLibraryProjectWizard final : public QWizard {
public:
    TNewLibraryProjectWizard(TqsVessaroTemplateManager& templates, TAfterWizardFinish afterFinish,
                             QWidget* parent = nullptr);
    ~TNewLibraryProjectWizard() override;

    TNewLibraryProjectPages& Pages() { return pages_; }
    // What the Help button does (the page of the manual on new projects).
    std::function<void()> onHelp;
    QLineEdit* Company() const { return company_; }
    QLineEdit* LibraryTitle() const { return title_; }
    TPathEdit* ProjectDirectory() const { return projectDirectory_; }
    QLineEdit* Stem() const { return stem_; }
    TPathEdit* DPRFile() const { return dprFile_; }
    TPathEdit* LibraryDirectory() const { return libraryDirectory_; }
    TPathEdit* DocDirectory() const { return docDirectory_; }
    QListWidget* TemplateList() const { return templateList_; }
    QTextBrowser* Description() const { return description_; }

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Recheck();

    TNewLibraryProjectPages pages_;
    TAfterWizardFinish afterFinish_;
    bool activated_ = false;
    bool listed_ = false;
    TWizardPage* page1_;
    TWizardPage* page2_;
    QLineEdit* company_;
    QLineEdit* title_;
    TPathEdit* projectDirectory_;
    QLineEdit* stem_;
    TPathEdit* dprFile_;
    TPathEdit* libraryDirectory_;
    TPathEdit* docDirectory_;
    QListWidget* templateList_;
    QTextBrowser* description_;
};

// Shows a wizard modally over the program's templates; afterFinish opens
// the project written, onHelp is its Help button.
void RunNewHelpProjectWizard(const TAfterWizardFinish& afterFinish, QWidget* parent = nullptr,
                             std::function<void()> onHelp = nullptr);
void RunNewLibraryProjectWizard(const TAfterWizardFinish& afterFinish, QWidget* parent = nullptr,
                                std::function<void()> onHelp = nullptr);

}  // namespace vessaro
