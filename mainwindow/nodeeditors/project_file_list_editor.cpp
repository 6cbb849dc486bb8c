// The editors of the project's three plain file lists.

#include "mainwindow/nodeeditors/project_file_list_editor.h"

#include <filesystem>

#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "foundation/documents/schema.h"
#include "foundation/documents/schema_lookup.h"
#include "foundation/files/file_names.h"
#include "foundation/host/ui_host.h"
#include "foundation/markup/builtin_schemas.h"
#include "mainwindow/nodeeditors/node_editor_context.h"
#include "project/vessaro_project.h"
#include "mainwindow/nodeeditors/grid_refill.h"

namespace vessaro {

namespace {

// One editor class serves three file lists of the project, and a table of traits supplies what
// differs: child node class, dialog texts, extension, schema, action IDs and the function that
// fetches the list. Load must come first, since the list is reached through the node's project.
// Commands change the project's list, then Refresh rebuilds the node and refills the grid from it.
// For topic files the refill also rebuilds the choice of master file, which is stored by name.
const char* const kFileListUnit = "F_InfoNodeEditor_TopicFiles";

// Null entries switch creation off: the WinHelp row has no create title, so CreateNewFile returns
// at once, and no create action, so none is registered.
const ProjectFileListTraits kTraits[] = {
    {ProjectFileListKind::TopicFiles, "topicfiles", "Topicfile", "Topic Files", "Topic Files|*.HLP_SGML;*.topics",
     "Create New Help Source File", ".topics", "QSHelpSource", "9D56350B-A4FE-11D4-98BB-0080ADC83DCD",
     "9D56350C-A4FE-11D4-98BB-0080ADC83DCD", "9D56350D-A4FE-11D4-98BB-0080ADC83DCD",
     [](TVessaroProject& p) { return p.GetTopicFiles(); }},
    {ProjectFileListKind::WinHelpRTFFiles, "ExtraWinHelpRTFFiles", "ExtraWinHelpRTFFile", "WinHelp RTF Files",
     "RTF Files (*.rtf)|*.rtf", nullptr, ".rtf", nullptr, nullptr, "9D56350E-A4FE-11D4-98BB-0080ADC83DCD",
     "9D56350F-A4FE-11D4-98BB-0080ADC83DCD", [](TVessaroProject& p) { return p.GetWinHelpRTFFiles(); }},
    {ProjectFileListKind::CategoryFiles, "categoryfiles", "categoryfile", "Category Files",
     "Category Files|*.catdoc", "Create New Category File", ".catdoc", "QSCategoryDoc",
     "687DD25D-5980-43F1-9D44-7041BAF7FF2A", "687DD25E-5980-43F1-9D44-7041BAF7FF2A",
     "687DD25F-5980-43F1-9D44-7041BAF7FF2A", [](TVessaroProject& p) { return p.GetCategoryFiles(); }},
};

}  // namespace

// The result refers into the static table, so it stays valid while editors hold on to it. A kind
// without a row throws.
const ProjectFileListTraits& FileListTraits(ProjectFileListKind kind) {
    for (const ProjectFileListTraits& traits : kTraits)
        if (traits.kind == kind) return traits;
    throw Exception("Unknown file list");
}

ProjectFileListEditor::ProjectFileListEditor(ProjectFileListKind kind) : traits_(FileListTraits(kind)) {
    rows_.AddField("Image", FieldType::Integer);
    rows_.AddField("Filename", FieldType::String);
}

TVessaroProject& ProjectFileListEditor::Project() { return ProjectOfNode(node_.get(), kFileListUnit); }

IntfPtr<IQ4XFilenames> ProjectFileListEditor::List() { return traits_.list(Project()); }

void ProjectFileListEditor::Load(IntfPtr<IqsWriteableInfoNode> node) {
    node_ = std::move(node);
    // Called for its checks alone: a missing node or a context that is not a project stops here,
    // before the grid is filled.
    Project();
    FillFileListGrid();
}

void ProjectFileListEditor::FillFileListGrid() {
    const IntfPtr<IqsWriteableInfoNodeClass> nodeClass = node_->GetClass();
    QS_ASSERT(nodeClass && nodeClass->GetChildClasses(), kFileListUnit);
    const IntfPtr<IqsWriteableInfoNodeClass> child = nodeClass->GetChildClasses()->FindRequired(traits_.childClass);
    // One picture serves the whole list, taken from the child node class; -1 stands for none.
    childImage_ = child->GetRuntimeInfo() ? child->GetRuntimeInfo()->GetImageIndex() : -1;
    rows_.Open();
    const IntfPtr<IQ4XFilenames> list = List();
    {
        const TGridRefill refill(rows_);
        EmptyDataSet(&rows_);
        for (int i = 0; i < list->GetCount(); ++i) {
            rows_.Append();
            rows_.Edit();
            try {
                // The value is the same for each row and only marks that there is a picture;
                // childImage_ holds the index. Without a picture the field is left unset.
                if (childImage_ != -1) rows_.SetValue("Image", std::int64_t{1});
                rows_.SetValue("Filename", list->GetItem(i)->GetName());
                rows_.Post();
            } catch (const Exception&) {
                // A row that fails with Exception is dropped and the loop goes on; anything else
                // thrown leaves the method.
                rows_.Cancel();
            }
        }
        rows_.SortBy({"Filename"}, true);
        rows_.First();
    }
    // Done before OnFilled, so the listener finds the master choices already matching the new
    // list.
    if (traits_.kind == ProjectFileListKind::TopicFiles) FillMasterTopicFileCombo();
    if (OnFilled) OnFilled();
}

// The duplicate check gets the path as given, while the stored name may be shorter: with the
// project in "/a/p/", "/a/p/x.topics" is stored as "x.topics". False means nothing was added,
// which lets callers skip the refresh.
bool ProjectFileListEditor::AddProjectFile(const std::string& path) {
    const IntfPtr<IQ4XFilenames> list = List();
    if (list->ContainsPath(path)) return false;
    TVessaroProject& project = Project();
    list->Add(project.GetFileNameFactory()->CreateFilename(ProjectRelativeName(project, path)));
    return true;
}

void ProjectFileListEditor::Refresh() {
    node_->Rebuild();
    FillFileListGrid();
}

void ProjectFileListEditor::IncludeFile() {
    FileDialogRequest request;
    request.title = "Include file";
    request.filter = traits_.includeFilter;
    std::string fileName;
    if (!UIHost().OpenFileDialog(request, fileName)) return;
    if (AddProjectFile(fileName)) Refresh();
}

void ProjectFileListEditor::CreateNewFile() {
    if (!traits_.createTitle) return;
    FileDialogRequest request;
    request.title = traits_.createTitle;
    request.filter = traits_.includeFilter;
    std::string fileName;
    if (!UIHost().SaveFileDialog(request, fileName)) return;
    // The extension is set before the existence test, so "intro.txt" entered for a topic file
    // tests and creates "intro.topics".
    fileName = ChangeFileExt(fileName, traits_.extension);
    // A file that already exists is not overwritten; it only joins the list, as if it had been
    // included.
    if (!std::filesystem::exists(fileName)) {
        const TSGML_DTD& schema = traits_.kind == ProjectFileListKind::TopicFiles ? TheHelpSourceDTD()
                                                                                 : *GetDTDByName(traits_.schema);
        schema.CreateEmptyDocumentFile(fileName, false);
        AddProjectFile(fileName);
        // Refreshes whatever AddProjectFile returned, so a listed file that was missing on disk
        // and has just been created is picked up too.
        Refresh();
    } else if (AddProjectFile(fileName)) {
        Refresh();
    }
}

IntfPtr<IQ4XFilename> ProjectFileListEditor::SelectedFile() {
    if (!node_ || rows_.RecordCount() == 0) return nullptr;
    // Searches by the text that FillFileListGrid took from GetName, so the row needs no link to
    // the file object.
    return List()->FindByName(rows_.AsString("Filename"));
}

void ProjectFileListEditor::RemoveSelectedFile() {
    const IntfPtr<IQ4XFilename> file = SelectedFile();
    if (!file) return;
    // If this was the master topic file, the refill under Refresh no longer finds its name among
    // the topics and empties the stored master.
    List()->Remove(file);
    Refresh();
}

void ProjectFileListEditor::FillMasterTopicFileCombo() {
    TVessaroProject& project = Project();
    // Item 0 is the entry for no master, so topic file i sits at index i + 1.
    masterItems_.assign(1, kNoMasterTopicFile);
    const IntfPtr<IQ4XFilenames> topics = project.GetTopicFiles();
    for (int i = 0; i < topics->GetCount(); ++i) masterItems_.push_back(topics->GetItem(i)->GetName());
    masterIndex_ = 0;
    const std::string master = project.GetMasterTopicFile()->GetName();
    // A blank master leaves the index at 0 and the project unwritten.
    if (IsEmptyTrimmed(master)) return;
    for (size_t i = 1; i < masterItems_.size(); ++i)
        if (masterItems_[i] == master) {
            masterIndex_ = static_cast<int>(i);
            return;
        }
    // Reached only when a master is named but no topic file has exactly that name; emptying it
    // makes the project agree with the index of 0 shown.
    project.GetMasterTopicFile()->SetName("");
}

void ProjectFileListEditor::MasterChosen(const std::string& item) {
    // The text of the "no master" entry is not stored; it becomes an empty name, which
    // FillMasterTopicFileCombo reads back as no master.
    Project().GetMasterTopicFile()->SetName(item == kNoMasterTopicFile ? std::string() : item);
    for (size_t i = 0; i < masterItems_.size(); ++i)
        if (masterItems_[i] == item) masterIndex_ = static_cast<int>(i);
}

void ProjectFileListEditor::RegisterActionHandlers(IqsActionHandlerMapping_Builder* builder) {
    if (traits_.createAction)
        builder->AddHandler(traits_.createAction, [this](IqsAction*, IqsActionArgs*) { CreateNewFile(); }, {});
    builder->AddHandler(traits_.includeAction, [this](IqsAction*, IqsActionArgs*) { IncludeFile(); }, {});
    // Remove is disabled while SelectedFile finds nothing, as with an empty grid. The handlers
    // capture this editor by pointer, so it must outlive their use.
    builder->AddHandler(
        traits_.removeAction, [this](IqsAction*, IqsActionArgs*) { RemoveSelectedFile(); },
        [this](IqsAction*, IqsActionArgs*, bool& disabled) { disabled = !SelectedFile(); });
}

}  // namespace vessaro
