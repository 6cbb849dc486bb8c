// The edit context of an XML editor and the See element written at its caret.

#include "editors/xml/see_tag_insertion.h"

#include <algorithm>
#include <utility>

#include "editors/schemas/element_at_cursor.h"
#include "editors/xml/xml_editor_view.h"
#include "editors/xml/xml_syntax_memo.h"
#include "foundation/base/ansi_text.h"
#include "foundation/documents/document_element.h"
#include "foundation/documents/markup_escaping.h"
#include "foundation/documents/schema_lookup.h"
#include "foundation/files/file_names.h"
#include "framework/components/application_interfaces.h"
#include "framework/components/auto_registration.h"
#include "sourceanalysis/doctags/unit_doc_schema.h"

namespace vessaro {

namespace {

// The Name of the innermost Class or Interface element open before the caret.
std::string ClassAtCaret(TqsXMLSyntaxMemo& memo) {
    // The caret is a byte offset into the text and is brought into range before it cuts the text
    // below. At 0 nothing precedes it, so no element can be open.
    const int caret = std::clamp(memo.SelStart(), 0, memo.TextLength());
    TSGML_DTD* schema = FindDTDByName(memo.Schema());
    if (caret == 0 || !schema || !schema->RootElementType) return {};
    const IntfPtr<TqsXMLFragmentParser> parser = MakeInterface<TqsXMLFragmentParser>();
    std::string name;
    bool failed = false;
    // Only the text before the caret is parsed, so elements that start after it don't count. The
    // name and failed results go unused; what matters is the list of open elements the parser
    // holds afterwards.
    parser->GetOpenElementName(memo.GetText().substr(0, static_cast<std::size_t>(caret)), schema, name, failed,
                               nullptr);
    const std::vector<const TSGML_element*> open = parser->OpenElements();
    // The innermost element is last in the list, hence the walk from the back. For a Class inside
    // an Interface the Class wins, and the search ends there even if its Name is empty.
    for (auto at = open.rbegin(); at != open.rend(); ++at) {
        const std::string type = (*at)->GetName();
        if (AnsiSameText(type, "Class") || AnsiSameText(type, "Interface"))
            return (*at)->GetAttributeValueNoDefaultQuiet("Name");
    }
    return {};
}

}  // namespace

TqsQ4RXMLEditor* ActiveXMLEditor() {
    if (!TheApp()) return nullptr;
    const IntfPtr<IqsQ4XApplication> application = TheApp()->GetQ4XApplication();
    const IntfPtr<IqsDocumentView> view = application ? application->GetActiveDocumentView() : nullptr;
    // The cast gives null for a missing view as well as for another kind of view, so one test
    // below covers both.
    auto* editor = dynamic_cast<TqsQ4RXMLEditor*>(view.get());
    // A view that failed to load keeps no document and has no text to edit.
    return editor && editor->GetDocument() && editor->PresenterIfMade() ? editor : nullptr;
}

XMLEditContext EditContextOf(TqsQ4RXMLEditor& editor) {
    TqsXMLSyntaxMemo& memo = editor.Form().Memo();
    XMLEditContext context;
    if (AnsiSameText(memo.Schema(), kUnitDocSchemaName) && editor.GetDocument())
        context.unitName = ExtractFileNameOnly(editor.GetDocument()->GetFileName());
    context.className = ClassAtCaret(memo);
    return context;
}

std::string SeeElementText(const SeeLink& link) {
    std::string text = "<See";
    // The table's order is the order of the attributes in the markup, whatever order the caller
    // filled the link in. It holds pointers into the link, which outlives the loop.
    const std::pair<const char*, const std::string*> attributes[] = {
        {"Unit", &link.unitName},         {"Class", &link.className},   {"Routine", &link.routineName},
        {"Property", &link.propertyName}, {"Method", &link.methodName}, {"Event", &link.eventName},
    };
    for (const auto& [name, value] : attributes)
        if (!value->empty()) text += std::string(" ") + name + "=" + QuoteAndEscapeAttributeValue(*value);
    return text + "/>";
}

void InsertAtCaret(TqsQ4RXMLEditor& editor, const std::string& text) {
    TqsXMLSyntaxMemo& memo = editor.Form().Memo();
    const int caret = std::clamp(memo.SelStart(), 0, memo.TextLength());
    // A replaced length of 0 makes this a pure insertion. The caret then moves on by the bytes
    // inserted: from 10, a text of 20 bytes leaves it at 30.
    memo.ReplaceRange(caret, 0, text);
    memo.SetSelection(caret + static_cast<int>(text.size()), 0);
}

}  // namespace vessaro
