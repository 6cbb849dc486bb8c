// The editors' windows installed in the core.

#include "editors/qt/install_windows.h"

#include "editors/qt/element_inspector_window.h"
#include "editors/qt/element_picker_window.h"
#include "editors/qt/find_dialog.h"
#include "editors/qt/parser_options_dialog.h"
#include "editors/qt/replace_dialog.h"
#include "editors/qt/spelling_dialogs.h"
#include "editors/qt/text_editor_window.h"
#include "editors/qt/xml_editor_window.h"
#include "editors/qt/xml_open_progress_window.h"
#include "editors/schemas/script_addins.h"
#include "editors/text/standard_controller.h"
#include "editors/text/text_editor.h"
#include "editors/xml/xml_memo_controller.h"

namespace vessaro {

// Connects the editors' core to its Qt windows, mostly by handing over functions such as
// OpenFindWindow that make a window when called. The element picker goes in as a ready object
// instead, and its window waits for the first use.
void InstallEditorsWindows() {
    // Unlike the find window's opener, this one runs modally and returns whether OK was pressed.
    SetParserOptionsDialog(ShowParserOptions);
    InstallTextEditorForms(MakeTextEditorWindow);
    SetFindWindowOpener(OpenFindWindow);
    SetReplaceWindowOpener(OpenReplaceWindow);
    // The XML memos' pick list and element inspectors.
    SharedXMLMemoController()->SetElementPicker(ElementPickerWithWindow());
    InstallElementInspectorForms();
    InstallXMLEditorForms(MakeXMLEditorWindow);
    InstallXMLOpenProgress(MakeXMLOpenProgressWindow);
    // The XML editors' spelling dialogs.
    InstallSpellingWindows();
}

}  // namespace vessaro
