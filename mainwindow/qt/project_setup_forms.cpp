// The makers of the project set-up editors' forms.

#include "mainwindow/qt/project_setup_forms.h"

#include "mainwindow/nodeeditors/project_setup_editor_addins.h"
#include "mainwindow/qt/component_images_form.h"
#include "mainwindow/qt/defines_form.h"
#include "mainwindow/qt/file_list_form.h"
#include "mainwindow/qt/source_directory_forms.h"

namespace vessaro {

namespace {
// Ties each project set-up add-in to the form that draws it. MakerOf wraps a form class and its
// constructor arguments in a function that builds a new form at every call, and the installer
// assigns one to each add-in's Maker(). Installing builds no form. The three file lists share one
// form class and differ only in the kind passed to it.
template <class Form, class... Args>
NodeEditorMaker MakerOf(Args... args) {
    // The arguments are captured by copy, because the maker is called long after MakerOf has
    // returned.
    return [args...] { return IntfPtr<IqsInfoNodeEditor>(new Form(args...)); };
}
}  // namespace

void InstallProjectSetupEditors() {
    TqsInfoNodeEditorAddIn_DelphiSourceDirectories::Maker() = MakerOf<TfrmInfoNodeEditor_DelphiSourceDirectories>();
    TqsInfoNodeEditorAddIn_DelphiSourceDirectory::Maker() = MakerOf<TfrmInfoNodeEditor_DelphiSourceDirectory>();
    TqsInfoNodeEditorAddIn_TopicFiles::Maker() =
        MakerOf<TfrmInfoNodeEditor_ProjectFileList>(ProjectFileListKind::TopicFiles);
    TqsInfoNodeEditorAddIn_WinHelpRTFFiles::Maker() =
        MakerOf<TfrmInfoNodeEditor_ProjectFileList>(ProjectFileListKind::WinHelpRTFFiles);
    TqsInfoNodeEditorAddIn_CategoryFiles::Maker() =
        MakerOf<TfrmInfoNodeEditor_ProjectFileList>(ProjectFileListKind::CategoryFiles);
    TqsInfoNodeEditorAddIn_DelphiDefines::Maker() = MakerOf<TfrmInfoNodeEditor_DelphiDefines>();
    TqsInfoNodeEditorAddIn_DelphiComponentImages::Maker() = MakerOf<TfrmInfoNodeEditor_DelphiComponentImages>();
}

}  // namespace vessaro
