// The XML memos' commands: Inspect Element, Element Picklist, the inserting
// of a picked element, the inspector's events and context help.

#include "editors/xml/xml_memo_controller.h"
#include "editors/xml/element_help.h"

#include "editors/schemas/element_at_cursor.h"
#include "editors/schemas/schema_image_lists.h"
#include "editors/xml/xml_syntax_memo.h"
#include "foundation/base/errors.h"
#include "foundation/base/string_list.h"
#include "foundation/base/strings.h"
#include "foundation/documents/document_element.h"
#include "foundation/documents/namespaces.h"
#include "foundation/documents/schema.h"
#include "foundation/host/beep.h"
#include "foundation/host/ui_host.h"
#include "foundation/markup/xml_writer.h"
#include "framework/components/application_interfaces.h"
#include "framework/components/auto_registration.h"
#include "framework/components/services.h"

namespace vessaro {

namespace {

// Carries out the XML memo commands that inspect the start tag at the caret, offer insertable
// elements and show help. Inspecting and picking both work in two halves: the command puts the
// memo into the editor and driver pair and opens a window, and a later callback gets that pair
// back and changes the text. Between the halves of an inspection the tag's bounds and a scratch
// element are kept in fields. These fields hold one inspection at a time, and a new one overwrites
// them.
constexpr const char* kUnit = "QS_XMLEditor_StandardSyntaxMemoController";

// Gives scratch_ an element from the start, before the first inspection replaces it.
std::unique_ptr<TSGML_element> NewScratchElement() {
    return std::make_unique<TSGML_element>(
        GetXMLNamespaces().GetUnknownNamespace()->FindOrAddElement("..Dummy Element.."));
}

// A memo of another class is a programming error here and asserts.
TqsXMLSyntaxMemo& XMLMemoOf(TqsSyntaxMemo& memo) {
    auto* xmlMemo = dynamic_cast<TqsXMLSyntaxMemo*>(&memo);
    QS_ASSERT(xmlMemo, kUnit);
    return *xmlMemo;
}

}  // namespace

TqsStandardXMLSyntaxMemoController::TqsStandardXMLSyntaxMemoController()
    : driver_(MakeInterface<TqsXMLEditorDriver_SyntaxMemo>()),
      picker_(MakeInterface<TqsElementPicker>()),
      pair_(MakeInterface<TqsXMLTextEditorAndDriver>()),
      schemaProvider_(MakeInterface<TqsSyntaxMemoCurrentDTDProvider>()),
      writer_(MakeInterface<TqsXMLWriter>(false, false)),
      scratch_(NewScratchElement()) {
    // The driver is set once, while the pair's editor is set anew by each command that opens a
    // window.
    pair_->SetDriver(driver_);
}

TqsStandardXMLSyntaxMemoController::~TqsStandardXMLSyntaxMemoController() = default;

void TqsStandardXMLSyntaxMemoController::DoHandleCommand(TqsSyntaxMemo& memo, int& command) {
    switch (command) {
        case kMemoCommandInspectElement:
            HandleInspectElement(XMLMemoOf(memo));
            break;
        case kMemoCommandElementPickList:
            HandleSuggestElement(XMLMemoOf(memo));
            break;
        default:
            TqsStandardSyntaxMemoController::DoHandleCommand(memo, command);
    }
}

void TqsStandardXMLSyntaxMemoController::HandleInspectElement(TqsXMLSyntaxMemo& memo) {
    QS_ASSERT(schemaProvider_, kUnit);
    const IntfPtr<IqsXMLElementInspector> inspector = memo.ElementInspector();
    TSGML_DTD* schema = schemaProvider_->GetCurrentDTD(memo);
    if (!schema) return;
    // The old bounds go first. If this attempt stops early, a late inspector event finds -1 and
    // neither replaces text nor moves the caret.
    tagStart_ = -1;
    tagEnd_ = -1;
    int start = -1;
    int end = -1;
    if (!driver_->FindStartTagAroundCaret(memo, start, end)) {
        Beep();
        return;
    }
    // The end is inclusive, hence the + 1: a tag from 10 to 14 is 5 characters long. The selection
    // matters beyond reading the text, because accepting the inspector's changes replaces whatever
    // is selected.
    driver_->SetSelection(memo, start, end - start + 1);
    const std::string tagText = driver_->GetSelectedText(memo);
    UIHost().ProcessMessages();

    std::unique_ptr<TSGML_element> parsed = startTagParser_.Parse(tagText, schema->Namespace.get());
    if (!parsed) return;
    const TSGML_DTD_Element* type = schema->FindElementType(parsed->GetName());
    // An unknown element, or one whose type defines no attributes, leaves nothing to inspect. The
    // tag stays selected.
    if (!type || type->GetAttributeDefCount() == 0) {
        Beep();
        return;
    }
    // The inspected element bears the type's name, so it belongs to the schema.
    scratch_ = std::make_unique<TSGML_element>(type->InternedName);
    scratch_->CopyAttributesFrom(*parsed);
    // Moves the sub-items out of the parsed element, which is dropped when this method ends.
    scratch_->TakeSubItemsFrom(*parsed);
    scratch_->IsEmptyTag = parsed->IsEmptyTag;
    // The bounds are stored only after the checks on tag and type have passed, so they belong to
    // the element now in scratch_.
    tagStart_ = start;
    tagEnd_ = end;

    pair_->SetEditor(&memo);
    QS_ASSERT(pair_->GetDriver() == driver_, kUnit);
    QS_ASSERT(inspector, kUnit);
    // The pair travels with the inspector, and the event handler finds the memo to change through
    // it.
    inspector->SetUserData(IntfPtr<IInterface>(static_cast<IqsXMLTextEditorAndDriver*>(pair_.get())));
    // The inspector gets a bare pointer; scratch_ remains the owner and has to keep the element
    // alive while it is shown.
    inspector->InspectElement(scratch_.get(),
                              IntfPtr<IqsXMLElementInspectorEventHandler>(
                                  static_cast<IqsXMLElementInspectorEventHandler*>(this)),
                              true);
}

void TqsStandardXMLSyntaxMemoController::HandleElementInspectorEvent(IqsXMLElementInspector* inspector, int kind,
                                                                     TSGML_element* element) {
    QS_ASSERT(element && inspector, kUnit);
    const IntfPtr<IInterface> userData = inspector->GetUserData();
    const IntfPtr<IqsXMLTextEditorAndDriver> pair =
        userData ? Supports<IqsXMLTextEditorAndDriver>(userData.get()) : nullptr;
    // The handler works only with a pair that names both an editor and a driver, as the inspect
    // command sets it.
    QS_ASSERT(pair && pair->GetEditor() && pair->GetDriver(), kUnit);
    TqsXMLSyntaxMemo& editor = *pair->GetEditor();
    const IntfPtr<IqsXMLEditorDriver> driver = pair->GetDriver();
    switch (kind) {
        case kInspectorAccept:
        case kInspectorLeft:
            // Leaving the inspector writes the tag back just as accepting does; only cancelling
            // discards the edits.
            if (tagStart_ >= 0 && tagEnd_ >= 0) {
                writer_->Clear();
                writer_->WriteStartTag(element);
                // Trimmed so that the length used for the caret below counts the tag alone,
                // without blanks or line ends around it.
                const std::string tag = TrimText(writer_->GetText());
                driver->ReplaceSelection(editor, tag);
                // Places the caret just behind the new tag, whose length may differ from the old
                // one: a start of 10 and a tag of 10 characters, such as <a b="1"/>, give 20.
                driver->SetSelection(editor, tagStart_ + static_cast<int>(tag.size()), 0);
            }
            break;
        case kInspectorCancel:
            // The text is unchanged, so the old end still holds. It is inclusive: for a tag ending
            // at 14 the caret goes to 15 and the selection is lifted.
            if (tagEnd_ >= 0) driver->SetSelection(editor, tagEnd_ + 1, 0);
            break;
        default:
            QS_ASSERT(false, kUnit);
    }
    // The element has been written back or given up by now, so the inspector lets go of it before
    // the focus returns to the text.
    inspector->Clear();
    driver->SetFocus(editor);
}

void TqsStandardXMLSyntaxMemoController::HandleSuggestElement(TqsXMLSyntaxMemo& memo) {
    QS_ASSERT(driver_ && picker_ && schemaProvider_, kUnit);
    TSGML_DTD* schema = schemaProvider_->GetCurrentDTD(memo);
    QS_ASSERT(schema, kUnit);
    const IntfPtr<IqsXMLEditor_SchemaImageList> imageList = SchemaImageListFor(*schema);
    int lineHeight = 0;
    const TPoint point = driver_->GetCaretScreenPoint(memo, lineHeight);
    QS_ASSERT(pair_->GetDriver(), kUnit);
    // The picker's callback inserts into the pair's editor, so it must be this memo before the
    // picker opens.
    pair_->SetEditor(&memo);

    const ElementTypeList list = InsertableTypesAtCursor(memo, *schema);
    if (list.empty()) {
        Beep();
        return;
    }
    picker_->ShowPicker(IntfPtr<IqsXMLTextEditorAndDriver>(pair_.get()), list,
                        IntfPtr<IqsXMLElementPickerCallback>(static_cast<IqsXMLElementPickerCallback*>(this)),
                        imageList, point, lineHeight);
}

ElementTypeList TqsStandardXMLSyntaxMemoController::InsertableTypesAtCursor(TqsXMLSyntaxMemo& memo,
                                                                           TSGML_DTD& schema) {
    // Without an open element every type of the schema is a candidate; an open element narrows
    // this to its allowed sub-elements.
    const TStringList* candidates = &schema.ElementTypes;
    const TSGML_DTD_Element* parentType =
        memo.ParentElement().empty() ? nullptr : schema.FindElementType(memo.ParentElement());
    const TSGML_DTD_Element* openType = FindElementTypeAtCursor(memo, &schema, parentType);
    ElementTypeList list;
    // Nothing may follow the document element's end tag.
    if (!openType) {
        const IntfPtr<IqsElementAtCursorProvider> provider = GetElementAtCursorProvider();
        if (provider && provider->AfterDocumentElement()) return list;
    }
    TStringList none;
    // An open element without a list of sub-elements allows nothing, so it gets the empty list and
    // not the whole schema. That list is declared outside the condition because the pointer is
    // used further down.
    if (openType) candidates = openType->AllowedSubElements ? openType->AllowedSubElements.get() : &none;
    if (candidates->Count() == 0) return list;
    TStringList insertable;
    FillInsertableElementTypes(&schema, openType, candidates, &insertable);
    for (int i = 0; i < insertable.Count(); ++i) {
        const auto* type = static_cast<const TSGML_DTD_Element*>(insertable.Objects(i));
        // The pseudo type of a document's container is no element one can write.
        if (type != schema.RootElementType) list.emplace_back(insertable.Strings(i), type);
    }
    return list;
}

const TSGML_DTD_Element* TqsStandardXMLSyntaxMemoController::FindElementTypeAtCursor(
    TqsXMLSyntaxMemo& memo, TSGML_DTD* schema, const TSGML_DTD_Element* parentType) {
    const IntfPtr<IqsElementAtCursorProvider> provider = GetElementAtCursorProvider();
    if (!provider) return nullptr;
    std::string name;
    bool failed = false;
    provider->GetElementAtCursor(memo, schema, name, failed, parentType);
    // No name at the cursor gives null, which the caller treats as no open element and so falls
    // back on the schema's full list, unless the cursor is behind the document element.
    if (name.empty()) {
        Beep();
        return nullptr;
    }
    return schema->FindElementType(name);
}

void TqsStandardXMLSyntaxMemoController::ElementPicked(IqsXMLTextEditorAndDriver* pair,
                                                       const TSGML_DTD_Element* type) {
    QS_ASSERT(pair && pair->GetEditor() && pair->GetDriver(), kUnit);
    // Null means that nothing was picked, and the text stays as it is.
    if (!type) return;
    const bool empty = type->ContentKind == kContentEmpty;
    std::string startText = "<" + type->Name + (empty ? "/>" : ">");
    std::string endText = empty ? std::string() : "</" + type->Name + ">";
    startText += type->StartTemplate;
    // The templates go inside the tags: for a type p with the templates x and y the two halves are
    // <p>x and y</p>. An empty type is written as one tag and has no end tag.
    endText = type->EndTemplate + endText;
    TqsXMLSyntaxMemo& editor = *pair->GetEditor();
    const IntfPtr<IqsXMLEditorDriver> driver = pair->GetDriver();
    // A selection is kept and wrapped, so abc becomes <p>abc</p> when there are no templates.
    // Without one the two halves go on either side of the caret.
    if (editor.SelLength() > 0)
        driver->ReplaceSelection(editor, startText + driver->GetSelectedText(editor) + endText);
    else
        driver->InsertAroundCaret(editor, startText, endText);
}

bool TqsStandardXMLSyntaxMemoController::ShowContextHelp(TqsSyntaxMemo& memo) {
    const std::unique_ptr<TSGML_element> element = ParseStartTagAtCursor(XMLMemoOf(memo));
    // The result tells whether help was shown; without a readable start tag at the caret it is
    // false.
    if (!element) return false;
    ShowElementHelp(element->GetDTDElement(), element->GetName());
    return true;
}

std::unique_ptr<TSGML_element> TqsStandardXMLSyntaxMemoController::ParseStartTagAtCursor(TqsXMLSyntaxMemo& memo) {
    QS_ASSERT(schemaProvider_, kUnit);
    TSGML_DTD* schema = schemaProvider_->GetCurrentDTD(memo);
    if (!schema) return nullptr;
    int start = -1;
    int end = -1;
    if (!driver_->FindStartTagAroundCaret(memo, start, end)) return nullptr;
    // Reads the tag by its range and not through the selection, as inspecting does, so asking for
    // help leaves the user's selection alone.
    const std::string tagText = driver_->GetTextRange(memo, start, end - start + 1);
    TqsStartTagParser parser;
    return parser.Parse(tagText, schema->Namespace.get());
}

// The schema's image list, as the XML editor window finds or makes it; nil
// without the provider service.
IntfPtr<IqsXMLEditor_SchemaImageList> SchemaImageListFor(const TSGML_DTD& schema) {
    // The service is checked before the provider is fetched, because the provider is used below
    // without a null check.
    if (!TheApp() || !TheApp()->GetServices()->GetService(kSchemaImageListProviderServiceGUID)) return nullptr;
    const IntfPtr<IqsXMLEditor_SchemaImageListProvider> provider = GetSchemaImageListProvider();
    IntfPtr<IqsXMLEditor_SchemaImageList> list = provider->FindImageList(schema.Name);
    return list ? list : provider->CreateDefaultImageList(schema.Name);
}

IntfPtr<TqsStandardXMLSyntaxMemoController> SharedXMLMemoController() {
    // One controller serves every caller, so the tag bounds, the scratch element and the pair are
    // common to the memos that use it.
    static const IntfPtr<TqsStandardXMLSyntaxMemoController> controller =
        MakeInterface<TqsStandardXMLSyntaxMemoController>();
    return controller;
}

}  // namespace vessaro
