// The new-project wizards' pages, texts and Finish.

#include "mainwindow/qt/new_project_wizards.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "foundation/qt/cursor_scopes.h"
#include "foundation/qt/guard.h"
#include "foundation/qt/qt_text.h"
#include "framework/properties/global_settings.h"
#include "mainwindow/base/fancy_dialogs.h"
#include "mainwindow/qt/path_edit.h"

namespace vessaro {

namespace {

// Builds a directory field's editor around the shared PathDialog1(). The caller owns the result
// and can still set it up before moving it into a TPathEdit, as the library wizard does with
// OnSuggest.
std::unique_ptr<TqsFancyPathEditor> DirectoryEditor(const char* name, const char* hint) {
    auto editor = std::make_unique<TqsFancyPathEditor>(name, &PathDialog1());
    editor->Hint = hint;
    return editor;
}

// The parent owns the returned field. Both texts are read as Latin-1, and hint is dereferenced, so
// pass "" rather than null for a field without a tooltip.
QLineEdit* LineEdit(const char* name, const char* hint, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    if (*hint) edit->setToolTip(QString::fromLatin1(hint));
    return edit;
}

// "[None]" and the topic-file templates, filled once under the wait cursor.
void FillTemplateList(QListWidget* list, TqsVessaroTemplateManager& templates) {
    // Holds the wait cursor until the function returns, so it covers both reading the templates
    // and filling the list.
    OverrideWaitCursor wait;
    list->clear();
    for (const std::string& name : TopicFileTemplateChoices(templates)) list->addItem(Q(name));
    // Picking the first row makes the list emit currentItemChanged. The help wizard relies on that
    // to show the first description; the library wizard blocks the list's signals around this
    // call.
    list->setCurrentRow(0);
}

// A null item, which Qt sends when the list loses its current row, and a choice that
// ChosenTemplate turns into an empty name both clear the viewer. A description is loaded only for
// a name that isn't empty.
void ShowDescription(QTextBrowser* viewer, QListWidgetItem* item, TqsVessaroTemplateManager& templates) {
    const std::string name = item ? ChosenTemplate(item->text().toStdString()) : std::string();
    viewer->setHtml(name.empty() ? QString() : Q(templates.LoadTemplateDescription(kTopicFileTemplates, name)));
}

// Runs Finish's writing; false (the wizard stays open) when the user
// declined a question or it failed.
bool Written(const std::function<void()>& write) {
    // EAbort has to be caught ahead of the catch-all: it ends the writing without a message, while
    // other exceptions are shown first. ShowCurrentException is called inside the handler, while
    // the exception is still current.
    try {
        write();
        return true;
    } catch (const EAbort&) {
        return false;
    } catch (...) {
        ShowCurrentException();
        return false;
    }
}

}  // namespace

TWizardPage::TWizardPage(const QString& title, QWidget* parent) : QWizardPage(parent) { setTitle(title); }

// QWizard uses this to enable Next or Finish. A page without a complete callback counts as
// complete, so the two template pages never hold the user up.
bool TWizardPage::isComplete() const { return complete ? complete() : true; }

// QWizard calls this when a page is reached by going forward, not when the user comes Back to it.
// Back and then Next therefore runs entering again, so the callback must stand being repeated.
void TWizardPage::initializePage() {
    if (entering) Guarded(entering);
}

// QWizard asks this before Next or Finish leaves the page. result starts as false, so a leaving
// callback that throws before it answers keeps the user on the page.
bool TWizardPage::validatePage() {
    if (!leaving) return true;
    bool result = false;
    Guarded([&] { result = leaving(); });
    return result;
}

// For the wizards' destructors. Qt deletes the child widgets in the base class destructor, after
// pages_ and the other members are gone, and a field that loses focus or is emptied on the way
// could still call a handler that uses them. The path editors' callbacks are plain functions that
// Qt doesn't know about, so they are cleared by hand.
void DisconnectWizardFields(QWizard& wizard, std::initializer_list<TPathEdit*> pathEdits) {
    for (TPathEdit* edit : pathEdits) {
        edit->changed = nullptr;
        edit->left = nullptr;
        edit->Editor().AfterSelection = nullptr;
        edit->Editor().OnSuggest = nullptr;
    }
    // Drops the connections whose receiver is the wizard, which is why the constructors pass this
    // as the context object. It takes the wizard's own button connections along too, so it is fit
    // only for a wizard that is being destroyed.
    for (QWidget* field : wizard.findChildren<QWidget*>()) field->disconnect(&wizard);
}

// ---- Application help ----

TNewHelpProjectWizard::TNewHelpProjectWizard(TqsVessaroTemplateManager& templates, TAfterWizardFinish afterFinish,
                                             QWidget* parent)
    : QWizard(parent), pages_(templates), afterFinish_(std::move(afterFinish)) {
    setObjectName(QStringLiteral("frmNewProject"));
    setWindowTitle(QStringLiteral("Creating a New Help Project"));
    setOptions(options() | QWizard::HaveHelpButton | QWizard::NoBackButtonOnStartPage);
    setWizardStyle(QWizard::ClassicStyle);
    // onHelp is looked up at the click, not captured here, because the Run functions set it after
    // construction. While it is empty the Help button does nothing.
    connect(this, &QWizard::helpRequested, this, [this] {
        if (onHelp) Guarded(onHelp);
    });

    page1_ = new TWizardPage(QStringLiteral("Product and company information"), this);
    auto* form1 = new QFormLayout(page1_);
    company_ = LineEdit("txtCompany", "", page1_);
    product_ = LineEdit("txtProduct", "", page1_);
    exeName_ = LineEdit("txtApplicationExeName", "", page1_);
    form1->addRow(QStringLiteral("Company"), company_);
    form1->addRow(QStringLiteral("Product/Title"), product_);
    form1->addRow(QStringLiteral("Application filename (without path/extension)"), exeName_);
    // The check reads pages_, not the widgets, so a field's handler must store its text there
    // before the page is rechecked.
    page1_->complete = [this] { return pages_.Page1Complete(); };
    addPage(page1_);

    auto* page2 = new TWizardPage(QStringLiteral("Select (optional) template for Main Topic File"), this);
    auto* layout2 = new QHBoxLayout(page2);
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Topic File Templates"), page2));
    templateList_ = new QListWidget(page2);
    templateList_->setObjectName(QStringLiteral("lstHLP_SGMLTemplates"));
    left->addWidget(templateList_);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Description"), page2));
    description_ = new QTextBrowser(page2);
    description_->setObjectName(QStringLiteral("TopicFileTemplateDescViewer"));
    right->addWidget(description_);
    layout2->addLayout(left, 1);
    layout2->addLayout(right, 2);
    // Templates are read on the first visit only. Later visits leave the list alone, so the user's
    // selection survives going Back and Next.
    page2->entering = [this] {
        if (listed_) return;
        listed_ = true;
        FillTemplateList(templateList_, pages_.Templates());
    };
    addPage(page2);

    page3_ = new TWizardPage(QStringLiteral("What to generate and where to put it"), this);
    auto* layout3 = new QVBoxLayout(page3_);
    auto* output = new QGroupBox(QStringLiteral("Output"), page3_);
    auto* outputForm = new QFormLayout(output);
    outputPath_ = new TPathEdit(DirectoryEditor("txtHelpPath", "The directory where you want the wizard to put your "
                                                               "help source files, .hpj file etc."),
                                output);
    outputForm->addRow(QStringLiteral("Output Path"), outputPath_);
    layout3->addWidget(output);
    whatsThis_ = new QCheckBox(QStringLiteral("Separate \"What's this?\" topic file"), page3_);
    whatsThis_->setObjectName(QStringLiteral("chkWTFile"));
    // The box is ticked before its toggled handler is connected, so this call doesn't reach
    // pages_. The starting value of WhatsThisFile has to agree with the tick.
    whatsThis_->setChecked(true);
    layout3->addWidget(whatsThis_);
    layout3->addStretch();
    page3_->complete = [this] { return pages_.Page3Complete(); };
    addPage(page3_);

    // From here on the fields copy their contents into pages_ as they change. The page checks and
    // Finish work from that copy, so text set by code gets there by the same signals as typed
    // text.
    connect(company_, &QLineEdit::textChanged, this, [this](const QString& t) { pages_.Company = t.toStdString(); });
    connect(product_, &QLineEdit::textChanged, this, [this](const QString& t) { pages_.Product = t.toStdString(); });
    // Store first, then recheck: Recheck makes the page consult Page1Complete, which would
    // otherwise judge the previous name.
    connect(exeName_, &QLineEdit::textChanged, this, [this](const QString& t) {
        pages_.ExeName = t.toStdString();
        page1_->Recheck();
    });
    outputPath_->changed = [this] {
        pages_.OutputPath = outputPath_->Text().toStdString();
        page3_->Recheck();
    };
    // Also runs when FillTemplateList selects the first row. Loading a description can fail, and
    // the guard is there because an exception must not travel through Qt's signal delivery.
    connect(templateList_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        Guarded([&] {
            pages_.TemplateChoice = item ? item->text().toStdString() : std::string(kNoTemplate);
            ShowDescription(description_, item, pages_.Templates());
        });
    });
    connect(whatsThis_, &QCheckBox::toggled, this, [this](bool on) { pages_.WhatsThisFile = on; });
    resize(560, 380);
}

// A destructor's body runs before its members are destroyed, so pages_ and the callbacks are still
// valid while the fields are being detached.
TNewHelpProjectWizard::~TNewHelpProjectWizard() { DisconnectWizardFields(*this, {outputPath_}); }

void TNewHelpProjectWizard::showEvent(QShowEvent* event) {
    QWizard::showEvent(event);
    // Only the first show fills the fields. accept() can show the window again after hiding it,
    // and a second filling would overwrite the company the user typed.
    if (activated_) return;
    activated_ = true;
    Guarded([this] {
        // setText emits textChanged, which carries the saved name into pages_.Company. With a name
        // saved the focus moves on to the product; with none it stays where the wizard put it, so
        // the company can be typed.
        company_->setText(Q(VessaroSettings().GetCompanyName()));
        if (!company_->text().isEmpty()) product_->setFocus();
    });
}

// Writes the project, hides the window, hands the file name to afterFinish_ and only then lets
// QWizard close as accepted. If the writing is declined or fails, the method returns before
// anything is hidden. An error in afterFinish_ also returns short of QWizard::accept(), but by
// then Finish has already run.
void TNewHelpProjectWizard::accept() {
    std::string projectFile;
    if (!Written([&] { projectFile = pages_.Finish(nullptr); })) return;
    hide();
    try {
        if (afterFinish_) afterFinish_(projectFile);
    } catch (...) {
        show();
        ShowCurrentException();
        return;
    }
    QWizard::accept();
}

// ---- Library help ----

TNewLibraryProjectWizard::TNewLibraryProjectWizard(TqsVessaroTemplateManager& templates,
                                                   TAfterWizardFinish afterFinish, QWidget* parent)
    : QWizard(parent), pages_(templates), afterFinish_(std::move(afterFinish)) {
    setObjectName(QStringLiteral("frmNewLibraryHelpProject"));
    setWindowTitle(QStringLiteral("Creating a Library project file"));
    setOptions(options() | QWizard::HaveHelpButton | QWizard::NoBackButtonOnStartPage);
    setWizardStyle(QWizard::ClassicStyle);
    connect(this, &QWizard::helpRequested, this, [this] {
        if (onHelp) Guarded(onHelp);
    });

    page1_ = new TWizardPage(QStringLiteral("Company and main location information"), this);
    auto* layout1 = new QVBoxLayout(page1_);
    auto* form1 = new QFormLayout;
    company_ = LineEdit("txtCompany", "The name of your company, the library developer", page1_);
    title_ = LineEdit("txtLibraryTitle", "The name of your library ", page1_);
    form1->addRow(QStringLiteral("Company"), company_);
    form1->addRow(QStringLiteral("Library/Product Name"), title_);
    layout1->addLayout(form1);
    auto* file = new QGroupBox(QStringLiteral("Library Help Project File"), page1_);
    auto* fileForm = new QFormLayout(file);
    projectDirectory_ =
        new TPathEdit(DirectoryEditor("txtLibHPJDir", "Which directory to put the Library Project File into"), file);
    fileForm->addRow(QStringLiteral("Directory"), projectDirectory_);
    auto* stemRow = new QHBoxLayout;
    stem_ = LineEdit("txtLibHPJStem", "Filestem of the Library Help Project", file);
    // Shows the fixed extension beside the stem. It is read-only and unconnected: only the text of
    // stem_ goes into pages_.Values.
    auto* extension = new QLineEdit(QStringLiteral(".Q4RProject"), file);
    extension->setReadOnly(true);
    extension->setMaximumWidth(100);
    stemRow->addWidget(stem_, 1);
    stemRow->addWidget(extension);
    fileForm->addRow(QStringLiteral("Name"), stemRow);
    layout1->addWidget(file);
    layout1->addStretch();
    page1_->complete = [this] { return pages_.Page1Complete(); };
    // EnteringPage2 runs as the user leaves page 1, so it can still refuse the move. EAbort means
    // staying without a message; other exceptions pass on to the guard in validatePage, where the
    // answer remains false.
    page1_->leaving = [this] {
        try {
            pages_.EnteringPage2();
            return true;
        } catch (const EAbort&) {
            return false;
        }
    };
    addPage(page1_);

    page2_ = new TWizardPage(
        QStringLiteral("Specifying directories for source and external documentation files."), this);
    auto* layout2 = new QVBoxLayout(page2_);
    auto* sources = new QGroupBox(QStringLiteral("Sourcefiles: Select either"), page2_);
    auto* sourcesLayout = new QVBoxLayout(sources);
    auto dprEditor = std::make_unique<TqsFancyFileNameEditor>("txtDPRFilename", &FileDialog1());
    dprEditor->Filter = "Delphi Project File|*.dpr";
    dprEditor->FilterIndex = 1;
    sourcesLayout->addWidget(new QLabel(QStringLiteral("Delphi Project File (.dpr)"), sources));
    dprFile_ = new TPathEdit(std::move(dprEditor), sources);
    sourcesLayout->addWidget(dprFile_);
    sourcesLayout->addWidget(new QLabel(QStringLiteral("Or"), sources));
    sourcesLayout->addWidget(new QLabel(QStringLiteral("Source library directory"), sources));
    auto libraryEditor = DirectoryEditor("txtLibraryPath", "A directory where you have source files");
    // Works out the suggestion when the editor asks for it, so it follows the values entered by
    // then.
    libraryEditor->OnSuggest = [this](TqsCustomPathEditor&, std::string& suggestion) {
        suggestion = pages_.LibraryDirectorySuggestion();
    };
    libraryDirectory_ = new TPathEdit(std::move(libraryEditor), sources);
    sourcesLayout->addWidget(libraryDirectory_);
    layout2->addWidget(sources);
    layout2->addWidget(new QLabel(QStringLiteral("Documentation files directory (optional)"), page2_));
    docDirectory_ = new TPathEdit(
        DirectoryEditor("txtDocPath", "Where you want to keep your documentation files for this library"), page2_);
    layout2->addWidget(docDirectory_);
    layout2->addStretch();
    page2_->complete = [this] { return pages_.Page2Complete(); };
    page2_->leaving = [this] {
        // A typed library directory is checked (and the documentation
        // directory defaulted) even when its field kept the focus; a .dpr
        // used for the sources must give units before the wizard goes on.
        if (!TrimText(pages_.Values.libraryDirectory).empty()) {
            // A library directory takes precedence: with both fields filled, the .dpr isn't
            // examined here. A directory of blanks only counts as empty and falls through to the
            // .dpr. An exception from left skips the return, and validatePage then keeps the page
            // open.
            if (libraryDirectory_->left) libraryDirectory_->left();
            return true;
        }
        OverrideWaitCursor wait;
        return pages_.DPRFileLeft();
    };
    addPage(page2_);

    auto* page3 = new TWizardPage(QStringLiteral("Select (optinal) Template"), this);
    auto* layout3 = new QHBoxLayout(page3);
    auto* left = new QVBoxLayout;
    auto* listLabel = new QLabel(QStringLiteral("&Topic File Template"), page3);
    left->addWidget(listLabel);
    templateList_ = new QListWidget(page3);
    templateList_->setObjectName(QStringLiteral("lstTopicFileTemplates"));
    templateList_->setToolTip(QStringLiteral("Template for standard Windows Help Project file (.hpj)"));
    listLabel->setBuddy(templateList_);
    left->addWidget(templateList_);
    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("Description"), page3));
    description_ = new QTextBrowser(page3);
    description_->setObjectName(QStringLiteral("TopicFileTemplateDescViewer"));
    // This introduction stays in the viewer until the user changes the selection, because the list
    // is filled with its signals blocked.
    description_->setPlainText(
        QStringLiteral("You may select a template for a Topic File to contain \"non-source-\" documentation, or "
                       "documentation in addition to what is directly derived from source code items"));
    right->addWidget(description_);
    layout3->addLayout(left, 1);
    layout3->addLayout(right, 2);
    page3->entering = [this] {
        if (listed_) return;
        listed_ = true;
        // Without the blocker, selecting the first row would run the currentItemChanged handler,
        // which would replace the introduction and set Values.templateName.
        const QSignalBlocker quiet(templateList_);
        FillTemplateList(templateList_, pages_.Templates());
    };
    addPage(page3);

    connect(company_, &QLineEdit::textChanged, this, [this](const QString& t) {
        pages_.Values.company = t.toStdString();
        Recheck();
    });
    connect(title_, &QLineEdit::textChanged, this, [this](const QString& t) {
        pages_.Values.title = t.toStdString();
        Recheck();
    });
    // TitleLeft waits until editing ends instead of running at each keystroke. The stem field is
    // rewritten only if Values.stem now differs from it; that setText returns through the stem's
    // own handler, which stores the same text and rechecks the pages.
    connect(title_, &QLineEdit::editingFinished, this, [this] {
        Guarded([this] {
            pages_.TitleLeft();
            if (stem_->text().toStdString() != pages_.Values.stem) stem_->setText(Q(pages_.Values.stem));
        });
    });
    connect(stem_, &QLineEdit::textChanged, this, [this](const QString& t) {
        pages_.Values.stem = t.toStdString();
        Recheck();
    });
    // The order matters: ProjectDirectoryChanged needs the new directory in Values, and the
    // recheck comes last so that it sees whatever that call altered.
    projectDirectory_->changed = [this] {
        pages_.Values.projectDirectory = projectDirectory_->Text().toStdString();
        pages_.ProjectDirectoryChanged();
        Recheck();
    };
    dprFile_->changed = [this] {
        pages_.Values.dprFile = dprFile_->Text().toStdString();
        Recheck();
    };
    // Shared by two events, the focus leaving the field and a folder being chosen in the dialog,
    // and run once more through left when page 2 is left. It captures only this, so the copies
    // kept by the two callbacks behave alike.
    const auto libraryLeft = [this] {
        // A folder just chosen is in the editor before it reaches the field.
        pages_.Values.libraryDirectory = libraryDirectory_->Editor().Text();
        {
            // The inner block ends the wait cursor before the documentation field is updated.
            OverrideWaitCursor wait;
            pages_.LibraryDirectoryLeft();
        }
        // LibraryDirectoryLeft may have filled in a documentation directory. The field is touched
        // only if its text differs, so an unchanged directory isn't set again.
        if (docDirectory_->Text().toStdString() != pages_.Values.docDirectory)
            docDirectory_->SetText(Q(pages_.Values.docDirectory));
    };
    libraryDirectory_->changed = [this] {
        pages_.Values.libraryDirectory = libraryDirectory_->Text().toStdString();
        Recheck();
    };
    libraryDirectory_->left = libraryLeft;
    libraryDirectory_->Editor().AfterSelection = [libraryLeft](TqsCustomPathEditor&) { libraryLeft(); };
    docDirectory_->changed = [this] { pages_.Values.docDirectory = docDirectory_->Text().toStdString(); };
    connect(templateList_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        Guarded([&] {
            pages_.Values.templateName = item ? item->text().toStdString() : std::string(kNoTemplate);
            ShowDescription(description_, item, pages_.Templates());
        });
    });
    resize(600, 420);
}

TNewLibraryProjectWizard::~TNewLibraryProjectWizard() {
    DisconnectWizardFields(*this, {projectDirectory_, dprFile_, libraryDirectory_, docDirectory_});
}

// Rechecks both pages whichever field changed, so the handlers needn't know which page depends on
// a value. The template page has no completeness check and is left out.
void TNewLibraryProjectWizard::Recheck() {
    page1_->Recheck();
    page2_->Recheck();
}

void TNewLibraryProjectWizard::showEvent(QShowEvent* event) {
    QWizard::showEvent(event);
    // As in the help wizard, the saved settings are filled in once, so showing the window again
    // doesn't replace what the user entered.
    if (activated_) return;
    activated_ = true;
    Guarded([this] {
        company_->setText(Q(VessaroSettings().GetCompanyName()));
        if (!company_->text().isEmpty()) title_->setFocus();
        docDirectory_->SetText(Q(VessaroSettings().GetDefaultUnitDocDir()));
    });
}

// Follows the same sequence as the help wizard's accept(): write, hide, call afterFinish_, close.
// The closing step is reached only when the earlier ones succeeded.
void TNewLibraryProjectWizard::accept() {
    std::string projectFile;
    if (!Written([&] { projectFile = pages_.Finish(nullptr); })) return;
    hide();
    try {
        // An empty callback is allowed; the wizard then just closes after writing the project.
        if (afterFinish_) afterFinish_(projectFile);
    } catch (...) {
        show();
        ShowCurrentException();
        return;
    }
    QWizard::accept();
}

// Blocks until the wizard closes. The result of exec() isn't passed on: the caller learns of a new
// project through afterFinish, which runs inside exec(), and a cancelled wizard never calls it.
void RunNewHelpProjectWizard(const TAfterWizardFinish& afterFinish, QWidget* parent, std::function<void()> onHelp) {
    TNewHelpProjectWizard wizard(TemplateManager(), afterFinish, parent);
    wizard.onHelp = std::move(onHelp);
    wizard.exec();
}

void RunNewLibraryProjectWizard(const TAfterWizardFinish& afterFinish, QWidget* parent,
                                std::function<void()> onHelp) {
    TNewLibraryProjectWizard wizard(TemplateManager(), afterFinish, parent);
    // Must come before exec(), since the Help button consults onHelp when it is clicked. The
    // wizard lives on the stack and detaches its fields when this function returns.
    wizard.onHelp = std::move(onHelp);
    wizard.exec();
}

}  // namespace vessaro
