// Topic files that do not parse are offered to the text editor.

#include "mainwindow/help_source_repair.h"

#include "editors/text/text_editor_kinds.h"
#include "foundation/base/ansi_text.h"
#include "foundation/base/errors.h"
#include "foundation/documents/schema_lookup.h"
#include "foundation/files/file_names.h"
#include "foundation/host/ui_host.h"
#include "foundation/markup/markup_parser.h"
#include "framework/application/documents.h"
#include "framework/components/addin_interfaces.h"
#include "framework/components/application_interfaces.h"
#include "framework/components/q4x_objects.h"

namespace vessaro {

namespace {
const char* const kUnit = "HelpSourceRepair";
const char* const kHelpSourceSchema = "QSHelpSource";
constexpr int kHTMLTextEditorKind = 4;
}  // namespace

// Parses the whole file but reports just the first message of an error kind; warnings and hints
// ahead of it are passed over.
std::string HelpSourceParseProblem(const std::string& fileName) {
    TSGML_DTD* schema = FindDTDByName(kHelpSourceSchema);
    // Without the schema nothing can be judged, so the file counts as having no problem and is
    // opened as usual.
    if (!schema) return "";
    const IntfPtr<TqsQ4RMLParser> parser = MakeInterface<TqsQ4RMLParser>();
    // Has to be switched on before parsing, because the line and column in the result come from
    // the messages.
    parser->GetSettings()->SetCalculateMessagePositions(true);
    const IntfPtr<IqsSourceInfo> source(new TqsSourceInfo(fileName, true, kHelpSourceSchema, true));
    parser->ParseFile(source, false, schema, nullptr);
    const IntfPtr<IqsProcessingMessages> messages = parser->GetProcessingMessages();
    for (int i = 0; i < messages->Count(); ++i) {
        const IntfPtr<IqsProcessingMessage> message = messages->GetMessage(i);
        if (!IsErrorKind(message->GetKind())) continue;
        std::string text = message->GetText();
        if (!text.empty() && text.back() == '.') text.pop_back();
        // The parser counts lines and columns from 0.
        return text + " (line " + std::to_string(message->GetLine() + 1) + ", column " +
               std::to_string(message->GetColumn() + 1) + ")";
    }
    return "";
}

bool OfferTextEditorForBrokenTopicFile(const std::string& fileName) {
    // The extension is compared without regard to case, and other files are turned away before the
    // cost of a parse.
    if (!SameText(ExtractFileExt(fileName), ".topics")) return false;
    const std::string problem = HelpSourceParseProblem(fileName);
    if (problem.empty()) return false;
    // Any answer but Yes still returns true, so the caller does not go on to open a file it
    // already knows to be broken.
    if (UIHost().MessageBox(DialogKind::Confirmation,
                            fileName + " is not help-source XML: " + problem +
                                ". Open it in the text editor to repair it?",
                            DialogButtons::YesNo) != DialogResult::Yes)
        return true;
    const IntfPtr<IqsQ4XApplication> app = TheApplication();
    QS_ASSERT(app, kUnit);
    const IntfPtr<IqsAddInCategory> category = app->GetAddInCategories()->FindByGUID(kDocumentEditorAddInsCategory);
    // A missing category and a missing editor both end as a null editor, which the check below
    // reports.
    const IntfPtr<IqsAddIn> editor =
        category ? category->GetAddIns()->FindByGUID(TGUID::Parse(TextEditorKindOf(kHTMLTextEditorKind).guid))
                 : nullptr;
    // OpenInEditor belongs to the concrete class, so a document list of another kind gives null
    // here and raises the same error as a missing editor.
    auto* documents = dynamic_cast<TqsQ4XDocuments*>(app->GetDocuments().get());
    if (!editor || !documents) throw Exception("No text editor to open " + fileName + " in");
    documents->OpenInEditor(fileName, editor.get());
    return true;
}

}  // namespace vessaro
