// The XML editor window's logic.

#include "editors/xml/xml_editor_presenter.h"
#include "editors/xml/element_help.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "editors/memo/memo_routines.h"
#include "editors/previews/preview_addins.h"
#include "editors/schemas/script_addins.h"
#include "editors/treeview/bitmap_images.h"
#include "editors/xml/xml_editor_data_module.h"
#include "editors/xml/xml_memo_controller.h"
#include "editors/xml/xml_open_progress.h"
#include "editors/xml/xml_tree_resync.h"
#include "foundation/base/ansi_text.h"
#include "foundation/documents/markup_escaping.h"
#include "foundation/documents/schema.h"
#include "foundation/documents/schema_lookup.h"
#include "foundation/files/file_names.h"
#include "foundation/host/dialogs.h"
#include "foundation/host/status_reporter.h"
#include "foundation/host/wait_cursor.h"
#include "foundation/logging/log_task.h"
#include "foundation/markup/xml_writer.h"
#include "framework/properties/global_settings.h"

namespace vessaro {

namespace {

const char* const kPresenterUnit = "F_Q4RXMLEditor";
const char* const kDefaultDocType = "QSHelpSource";
constexpr std::uint8_t kLoadNormalizeFlags = 2;
// Where an open's progress stands after the parse and after the whitespace.
constexpr int kParsedPercent = 80;
constexpr int kNormalizedPercent = 85;

// The image list's pictures as the tree draws them (0x00BBGGRR, masked
// pixels white).
IntfPtr<IqsTreeImages> TreeImagesOf(const ImageListControl* images) {
    if (!images) return nullptr;
    std::vector<TCanvasBitmap> strip;
    for (int i = 0; i < images->Count(); ++i) {
        const TqsBitmap& image = images->Image(i);
        const TqsBitmap* mask = images->Mask(i);
        TCanvasBitmap picture{image.Width, image.Height, {}};
        picture.Pixels.reserve(image.Pixels.size());
        for (int y = 0; y < image.Height; ++y)
            for (int x = 0; x < image.Width; ++x) {
                // With a palette the pixel is an index into it, and an index past its end falls
                // back to white; without one the pixel is the colour itself.
                std::uint32_t rgb = image.At(x, y);
                if (!image.Palette.empty()) rgb = rgb < image.Palette.size() ? image.Palette[rgb] : 0xFFFFFF;
                // A mask counts only when its size equals the picture's; otherwise the picture is
                // drawn unmasked.
                const bool masked = mask && mask->Width == image.Width && mask->Height == image.Height &&
                                    mask->At(x, y) != 0;
                if (masked) rgb = 0xFFFFFF;
                // Red is taken from the high byte: 0xFF8000 is passed on as red 255, green 128,
                // blue 0.
                picture.Pixels.push_back(CanvasRgb((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
            }
        strip.push_back(std::move(picture));
    }
    return MakeInterface<TqsTreeBitmapImages>(std::move(strip));
}

// Makes no nodes: the tree of a window whose logic has gone.
class EmptyNodeCreator : public TInterfacedObject, public IqsNodeCreator {
public:
    void CreateChildren(TqsVirtualTreeNode*) override {}
};

// Ends the status bar's progress on every way out.
class RefreshProgress {
public:
    // The choice is kept in shown_, so EndProgress runs exactly when BeginProgress did. The bar
    // has 3 steps; RefreshTreeview reports 1 and 2 and the destructor ends it.
    explicit RefreshProgress(bool shown) : shown_(shown) {
        if (shown_) ProgressBarStatusReporter().BeginProgress(3);
    }
    ~RefreshProgress() {
        if (shown_) ProgressBarStatusReporter().EndProgress();
    }
    void Step(int value) {
        if (shown_) ProgressBarStatusReporter().SetProgress(value);
    }

private:
    bool shown_;
};

}  // namespace

// The extension is compared in upper case, so photo.jpg and PHOTO.JPG both become an Img tag. The
// tag's Src holds the file name without its directory, while any other file keeps the name exactly
// as dropped.
std::string DroppedFileText(const std::string& fileName) {
    const std::string extension = UpperCase(ExtractFileExtWithoutDot(fileName));
    for (const char* image : {"JPG", "JPEG", "GIF", "BMP", "PNG"})
        if (extension == image)
            return "<Img Src=" + QuoteAndEscapeAttributeValue(ExtractFileNameOnly(fileName)) + "/>";
    return fileName;
}

// Wires the form's memo and tree to the objects this presenter owns. What is hooked up here must
// be unhooked in the destructor, because the form lives on after the presenter.
XMLEditorPresenter::XMLEditorPresenter(XMLEditorForm& form)
    : form_(form), instance_(form.Memo(), 1), writer_(MakeInterface<TqsXMLWriter>(false, false)) {
    TqsXMLSyntaxMemo& memo = form_.Memo();
    spell_ = std::make_unique<TSyntaxMemoAddictSpell>(XMLEditorDataModule());
    spell_->AttachMemo(&memo);
    // The inspector is optional: without a provider inspector_ stays nil, which the destructor
    // allows for.
    if (const IntfPtr<IqsElementInspectorProvider> provider = GetElementInspectorProvider()) {
        inspector_ = provider->CreateElementInspector(form_.InspectorParent());
        memo.SetElementInspector(inspector_);
    }
    TqsVirtualTreeview& tree = form_.Tree();
    tree.AfterChange = [this](TqsVirtualTreeNode* previous, TqsVirtualTreeNode* node) {
        TreeFocusChanged(previous, node);
    };
    // Both are kept as members as well as given to the tree: PrepareForDocumentType later sets the
    // schema's image index on info_.
    creator_ = MakeInterface<TqsXMLNodeCreator>();
    info_ = MakeInterface<TqsXMLTreeNodeInfo>();
    tree.SetNodeCreator(creator_);
    tree.SetNodeInfoProvider(info_);
    // One painter both draws the nodes and tests the hits, so a click is judged by the object that
    // drew the node.
    const IntfPtr<TqsStandardTreeViewNodePainter> painter = MakeInterface<TqsStandardTreeViewNodePainter>(tree, info_);
    tree.SetNodePainter(painter);
    tree.SetNodeHitTester(painter);
    // view_ groups the tree, its expanded state, the element positions and the document, so that
    // RefreshTreeview can hand them to ResyncTreeFromText together.
    view_.Tree = &tree;
    view_.State = MakeInterface<TqsXMLTreeviewExpandedState>();
    view_.Positions = MakeInterface<TqsXMLDocumentPositions>();
    memo.SetController(SharedXMLMemoController());
    memo.SetOnChange([this] { TextChanged(); });
    memo.SetLiveSpelling(false);
}

// Undoes the constructor's wiring. The memo's change notice and the tree's AfterChange capture
// this, so they have to be cleared before the members go.
XMLEditorPresenter::~XMLEditorPresenter() {
    TqsXMLSyntaxMemo& memo = form_.Memo();
    spell_->AttachMemo(nullptr);
    memo.SetOnChange(nullptr);
    memo.SetController(nullptr);
    memo.SetElementInspector(nullptr);
    if (inspector_) inspector_->Clear();
    TqsVirtualTreeview& tree = form_.Tree();
    // Cleared before the Reload below, so that a focus change during it cannot call back into a
    // presenter being destroyed.
    tree.AfterChange = nullptr;
    // The tree lets go of the elements before the document goes.
    tree.SetNodeCreator(MakeInterface<EmptyNodeCreator>());
    tree.Reload();
    // The highlighter is shared between editors, so it is released only when it points at this
    // window's memo.
    if (GetXMLEditorServices().MessageHighlighter().GetControl() == &memo)
        GetXMLEditorServices().MessageHighlighter().SetControl(nullptr);
}

// Finds the schema, prepares the window for it, loads the text, parses it, normalizes whitespace
// and then shows the tree. The schema is looked up first, so an unknown doctype raises before the
// window is touched.
void XMLEditorPresenter::LoadDocument(IqsDocument* document) {
    QS_ASSERT(document, kPresenterUnit);
    std::string docType = document->GetDocType();
    if (docType.empty()) docType = kDefaultDocType;
    TSGML_DTD* schema = FindDTDByName(docType);
    if (!schema)
        throw Exception("The schema/DTD for : " + docType +
                        " was not registered/available. This is probably an internal bug or an AddIn bug");
    // A long open shows how far it is; a cancel leaves as a file that does
    // not parse does, before anything is shown.
    const std::unique_ptr<XMLOpenProgress> progress = MakeXMLOpenProgress(document->GetFileName());
    // Without a progress the parser fills view_.Positions directly. With one it gets a wrapper
    // around the same object, which also knows the file's length and the percentage at which
    // parsing ends.
    IntfPtr<IqsPositionInfoBuilder> positions = view_.Positions;
    if (progress) {
        std::error_code error;
        const auto length = static_cast<std::int64_t>(std::filesystem::file_size(document->GetFileName(), error));
        // When the file's size cannot be read a length of 0 is passed, and the open goes on.
        positions = MakeInterface<TqsProgressPositions>(positions, *progress, error ? 0 : length, kParsedPercent);
        // Report returns false when the user cancelled.
        if (!progress->Report(0)) AbortSilently();
    }
    // The text goes in first: the control's own copies of it while it takes
    // it then do not come on top of the parsed tree.
    PrepareForDocumentType(schema->Name);
    LoadText(document->GetFileName());
    // Each attempt gets a fresh parser, so messages from a failed parse of the memory are not
    // counted again when the file is parsed.
    auto makeParser = [&] {
        const IntfPtr<TqsQ4RMLParser> parser = MakeInterface<TqsQ4RMLParser>();
        parser->GetSettings()->SetCalculateMessagePositions(true);
        parser->GetSettings()->SetPositionInfoBuilder(positions);
        return parser;
    };
    IntfPtr<TqsQ4RMLParser> parser;
    IntfPtr<IqsQ4RMLDocument> parsed;
    try {
        // The bytes just loaded are parsed where the control keeps them, not
        // read from the file a second time; a text that does not parse is
        // parsed from the file, which reports its errors.
        const std::string_view bytes = form_.Memo().Store().ContiguousBytes();
        if (!bytes.empty()) {
            parser = makeParser();
            const IntfPtr<IqsSourceInfo> memory(new TqsSourceInfo(document->GetFileName(), false, docType, true));
            memory->SetNumber(1);
            // The parser reads the memo's own buffer through this address, so the memo's text must
            // not change until ParseMemory returns.
            memory->SetBufferAddress(reinterpret_cast<std::uintptr_t>(bytes.data()));
            parsed = parser->ParseMemory(memory, static_cast<std::int32_t>(bytes.size()), false, schema, nullptr);
            // A result with errors is dropped here, which sends the open on to the parse from the
            // file below.
            if (parsed && parser->GetProcessingMessages()->ErrorCount() > 0) parsed.reset();
        }
        if (!parsed) {
            parser = makeParser();
            const IntfPtr<IqsSourceInfo> source(new TqsSourceInfo(document->GetFileName(), true, docType, true));
            source->SetNumber(1);
            parsed = parser->ParseFile(source, true, schema, nullptr);
        }
    } catch (const EAbort&) {
        // The entries made so far name elements the parse has freed.
        view_.Positions->ResetPositions();
        throw;
    }
    // Serves both routes, since parser is the one used by the last attempt.
    if (!parsed || parser->GetProcessingMessages()->ErrorCount() > 0) AbortSilently();
    parsed->NormalizeWhitespace(kLoadNormalizeFlags);
    // The progress stands at 80 after the parse, 85 here and 100 once the document is shown. This
    // is the last point where a cancel is heeded; the answer to the final report is ignored.
    if (progress && !progress->Report(kNormalizedPercent)) {
        // The positions refer to elements of parsed, which is released on leaving without having
        // been shown.
        view_.Positions->ResetPositions();
        AbortSilently();
    }
    ShowDocument(parsed);
    if (progress) progress->Report(100);
    SetStaleTree(false);
}

// Every part but the schema name is optional. A doctype without colouring, images or a preview
// generator can still be edited, and the log tasks are marked succeeded only when something was
// found.
void XMLEditorPresenter::PrepareForDocumentType(const std::string& docType) {
    TqsXMLSyntaxMemo& memo = form_.Memo();
    memo.SetSchema(docType);
    instance_.DocumentType = docType;
    {
        TLogTask task("Searching for TSyntaxMemo script: " + docType);
        // When no parser is found, the colouring set earlier stays on the memo.
        if (const IntfPtr<TqsScriptParser> parser = GetSyntaxMemoParser(docType)) {
            form_.SetColouring(parser);
            ApplyEditorCharset(memo);
            task.Succeeded();
        }
    }
    {
        TLogTask task("Searching for ImageList for schema: " + docType);
        // Dropped first, so that the previous doctype's pictures do not linger when there is no
        // provider.
        schemaImages_.reset();
        if (const IntfPtr<IqsXMLEditor_SchemaImageListProvider> provider = GetSchemaImageListProvider()) {
            schemaImages_ = provider->FindImageList(docType);
            if (!schemaImages_) schemaImages_ = provider->CreateDefaultImageList(docType);
        }
        TqsElementImageIndex imageIndex;
        if (schemaImages_) {
            const IntfPtr<IqsXMLEditor_SchemaImageList> list = schemaImages_;
            // The function holds its own reference to the list, so the list lives as long as info_
            // or instance_ keeps a copy of the function.
            imageIndex = [list](const TSGML_element& element) { return list->GetImageIndex(&element); };
            task.Succeeded();
        }
        // Without a list the function is empty, which also replaces the one of the previous
        // doctype.
        info_->SetSchemaImageList(imageIndex);
        instance_.SchemaImages = imageIndex;
        form_.Tree().SetImages(TreeImagesOf(schemaImages_ ? schemaImages_->GetImageList() : nullptr));
    }
    // A nil generator makes CanPreview false, and ShowPreview then shows a notice in place of the
    // element.
    generator_ = FindHTMLPreviewGenerator(docType);
    form_.ActionsChanged();
}

// For a document that is already parsed: only the text is read from the file. The document must
// carry its DTD, whose name selects colouring, images and preview.
void XMLEditorPresenter::EditDocument(IntfPtr<IqsQ4RMLDocument> document, const std::string& fileName) {
    QS_ASSERT(document && document->GetDTD(), kPresenterUnit);
    PrepareForDocumentType(document->GetDTD()->Name);
    LoadText(fileName);
    ShowDocument(document);
}

void XMLEditorPresenter::LoadText(const std::string& fileName) {
    // The old value is put back rather than false, because a caller may have switched loading on
    // around this call with SetLoading.
    const bool wasLoading = loading_;
    loading_ = true;
    try {
        form_.Memo().LoadFromFile(fileName);
    } catch (...) {
        loading_ = wasLoading;
        throw;
    }
    loading_ = wasLoading;
    // Freshly loaded text has to count as unmodified; TextChanged and KeyboardPreview both act on
    // this flag.
    QS_ASSERT(!form_.Memo().GetModified(), kPresenterUnit);
}

void XMLEditorPresenter::ShowDocument(IntfPtr<IqsQ4RMLDocument> document) {
    QS_ASSERT(document && document->GetDTD(), kPresenterUnit);
    TqsVirtualTreeview& tree = form_.Tree();
    // The creator must know the document before Reload, which builds the nodes through it.
    SetTreeDocument(tree.GetNodeCreator(), document);
    view_.Document = document;
    tree.Reload();
    TqsVirtualTreeNode* first = tree.GetRoot()->GetFirstChild();
    QS_ASSERT(first, kPresenterUnit);
    tree.SetFocusedNode(first);
    // A document opens at its first line, the caret after the root's start tag.
    form_.SetFirstVisibleLine(0);
}

// An equal text is left untouched and gives false. Because loading_ silences TextChanged, the
// caller has to set the document's modified flag and the stale flag itself, as AutoFormat does.
bool XMLEditorPresenter::SetEditorText(const std::string& text) {
    TqsXMLSyntaxMemo& memo = form_.Memo();
    if (memo.GetText() == text) return false;
    loading_ = true;
    try {
        memo.SetText(text);
    } catch (...) {
        loading_ = false;
        throw;
    }
    loading_ = false;
    return true;
}

// The stale flag is changed only through here, so the window's actions are told each time.
void XMLEditorPresenter::SetStaleTree(bool stale) {
    staleTree_ = stale;
    form_.ActionsChanged();
}

bool XMLEditorPresenter::RefreshTreeview() {
    WaitCursorScope wait;
    TqsXMLSyntaxMemo& memo = form_.Memo();
    // The bar appears from 262144 bytes upwards; below that the object does nothing.
    RefreshProgress progress(memo.TextLength() >= kLargeXMLDocumentBytes);
    const bool parsed = ResyncTreeFromText(GetXMLEditorServices(), instance_, view_);
    progress.Step(1);
    // The modified and stale flags are left as they were, so the next preview tries the parse
    // again.
    if (!parsed) return false;
    // KeyboardPreview tests this flag, so pressing F5 twice without an edit in between parses only
    // once.
    memo.SetModified(false);
    progress.Step(2);
    SetStaleTree(false);
    return true;
}

// Nil both when nothing is focused and when the focus is on the tree's hidden root, which stands
// for no element.
TSGML_element* XMLEditorPresenter::FocusedElement() const {
    TqsVirtualTreeNode* node = form_.Tree().GetFocusedNode();
    return node && !node->IsRoot() ? ElementOfNode(node) : nullptr;
}

void XMLEditorPresenter::TreeFocusChanged(TqsVirtualTreeNode*, TqsVirtualTreeNode* node) {
    if (!node) return;
    TSGML_element* element = ElementOfNode(node);
    // The same focus move either scrolls the text or renders the preview, depending on the panel
    // in front.
    if (mode_ == kXMLEditorEditMode)
        ShowElementInText(element);
    else
        ShowPreview(element);
}

void XMLEditorPresenter::ShowElementInText(TSGML_element* element) {
    QS_ASSERT(view_.Positions, kPresenterUnit);
    int row = 0;
    int column = 0;
    // An element without a recorded position gets a message, and caret and scroll position stay as
    // they are.
    if (!view_.Positions->GetPosition(element, row, column)) {
        ShowInformation("Unable to locate position");
        return;
    }
    TqsXMLSyntaxMemo& memo = form_.Memo();
    const int tagStart = memo.PositionOfLineAndColumn(row + 1, column + 1);
    const int close = FindCharForward(memo, tagStart, '>');
    // The caret goes just behind the closing character: found at 52, it lands at 53. With none
    // found it stays at the tag's start.
    memo.SetSelection(close >= 0 ? close + 1 : tagStart, 0);
    // Comes after the selection, so that the line of the tag's start ends up at the top whatever
    // scrolling the caret move caused.
    form_.SetFirstVisibleLine(memo.LineOfPosition(tagStart));
}

// A failure is logged instead of raised and leaves viewer_ nil. Callers check for that, and the
// next preview tries to make the viewer again.
void XMLEditorPresenter::CreateHTMLViewer() {
    try {
        viewer_ = form_.CreateHTMLViewer(VessaroSettings().GetHTMLViewerType());
    } catch (const Exception& error) {
        Logger().LogUserWarning("Exception raised when trying to create HTML viewer: " + error.Message());
        viewer_.reset();
    }
}

void XMLEditorPresenter::ShowPreview(TSGML_element* element) {
    if (!viewer_) CreateHTMLViewer();
    if (!viewer_) return;
    if (!element) {
        viewer_->ShowHTML("");
        return;
    }
    if (!generator_) {
        viewer_->ShowHTML("Sorry, no Preview Generator currently available for this document type.");
        return;
    }
    WaitCursorScope wait;
    // AutoFormat uses the same writer, so what it holds from an earlier use is cleared first.
    writer_->Clear();
    generator_->GenerateHTML(element, writer_);
    viewer_->ShowHTML(writer_->GetText());
}

void XMLEditorPresenter::SetViewMode(int mode) {
    if (mode == mode_) return;
    if (mode == kXMLEditorEditMode) {
        // The text is positioned while the preview is still in front, so the panel appears already
        // at the element.
        if (TSGML_element* element = FocusedElement()) ShowElementInText(element);
        mode_ = mode;
        form_.ShowPanel(mode_);
    } else {
        if (!viewer_) CreateHTMLViewer();
        // Without a viewer the window stays in edit mode. ActionsChanged still runs below, so a
        // checked Preview action falls back to the real mode.
        if (viewer_) {
            mode_ = mode;
            ShowPreview(FocusedElement());
            form_.ShowPanel(mode_);
        }
    }
    form_.ActionsChanged();
}

void XMLEditorPresenter::Preview() {
    // The result is not looked at: when the text does not parse, the preview shows the last tree
    // that did.
    if (staleTree_) RefreshTreeview();
    SetViewMode(kXMLEditorPreviewMode);
}

void XMLEditorPresenter::TextChanged() {
    // Text put in by LoadText or SetEditorText is not an edit by the user, so neither flag may
    // change for it.
    if (loading_) return;
    // Undone back to the saved text, the document is unchanged again (the
    // tree still has to follow the text).
    const bool modified = form_.Memo().GetModified();
    if (document_) document_->SetModified(modified);
    SetStaleTree(true);
}

void XMLEditorPresenter::AutoFormat() {
    WaitCursorScope wait;
    // The text is rewritten from the parsed document, so a text that does not parse is left
    // exactly as it is.
    if (!RefreshTreeview()) return;
    QS_ASSERT(writer_ && view_.Document, kPresenterUnit);
    TqsXMLSyntaxMemo& memo = form_.Memo();
    // Scroll line and caret are noted before the text is replaced, which would lose them.
    const int topLine = form_.FirstVisibleLine();
    const int caret = memo.SelStart();
    writer_->Clear();
    writer_->WriteDocument(view_.Document.get());
    memo.BeginUpdate();
    bool changed = false;
    try {
        changed = SetEditorText(writer_->GetText());
    } catch (...) {
        // Matches BeginUpdate on the failing way out too, so the memo is not left in its updating
        // state.
        memo.EndUpdate();
        throw;
    }
    memo.EndUpdate();
    // The reformatted text is a change of the document: closing asks.
    if (changed && document_) document_->SetModified(true);
    // The element positions were recorded for the text as it was before the rewrite, so the tree
    // has to be refreshed before they can be relied on.
    SetStaleTree(true);
    // The caret returns to the same offset, not to the same word, and is held to the new length:
    // 500 becomes 420 in a text of 420.
    memo.SetSelection(std::min(caret, memo.TextLength()), 0);
    form_.SetFirstVisibleLine(topLine);
}

void XMLEditorPresenter::KeyboardPreview() {
    TqsXMLSyntaxMemo& memo = form_.Memo();
    // Parsing and previewing may move the selection, so it is restored at the end; F5 leaves the
    // user where they were typing.
    const int caret = memo.SelStart();
    const int length = memo.SelLength();
    // A changed text is parsed first; when it does not parse, its messages
    // are all there is to see.
    if (memo.GetModified() && !RefreshTreeview()) return;
    // Fills the viewer without changing the mode or the panel in front.
    if (TSGML_element* element = FocusedElement()) ShowPreview(element);
    memo.SetSelection(caret, length);
}

void XMLEditorPresenter::SwitchFocus() {
    // Focus anywhere but in the tree, the memo or elsewhere, goes to the tree.
    if (form_.ActiveControl() == XMLEditorFocus::Tree)
        form_.FocusMemo();
    else
        form_.FocusTree();
}

void XMLEditorPresenter::DropFiles(std::vector<std::string> names, int position) {
    if (names.empty()) return;
    TqsXMLSyntaxMemo& memo = form_.Memo();
    std::string text;
    for (const std::string& name : names) {
        // The memo's own line break goes between names only, so two names give one break and none
        // at the end.
        if (!text.empty()) text += memo.LineBreak();
        text += DroppedFileText(name);
    }
    // A drop position outside the text is moved to its nearest end, so a negative one inserts at
    // the start.
    position = std::clamp(position, 0, memo.TextLength());
    // A length of 0 makes this a pure insertion; selected text is not replaced.
    memo.ReplaceRange(position, 0, text);
    memo.SetSelection(position + static_cast<int>(text.size()), 0);
}

bool XMLEditorPresenter::ShowContextHelp() {
    switch (form_.ActiveControl()) {
        case XMLEditorFocus::Tree: {
            TSGML_element* element = FocusedElement();
            if (!element) return false;
            // Help is looked up by the element's schema definition together with its name.
            ShowElementHelp(element->GetDTDElement(), element->GetName());
            return true;
        }
        case XMLEditorFocus::Memo: {
            TqsXMLSyntaxMemo& memo = form_.Memo();
            // Context help is an optional ability of the memo's controller; one without it, or no
            // controller, gives false.
            if (auto* help = dynamic_cast<IqsSyntaxMemoContextHelp*>(memo.Controller().get()))
                return help->ShowContextHelp(memo);
            return false;
        }
        case XMLEditorFocus::Other:
            break;
    }
    return false;
}

void XMLEditorPresenter::CheckSpelling() { XMLEditorDataModule().CheckSpelling(form_.Memo()); }

bool XMLEditorPresenter::ToggleLiveSpelling() {
    TqsXMLSyntaxMemo& memo = form_.Memo();
    XMLEditorDataModule().SetLiveSpelling(memo, !memo.LiveSpelling());
    // Read back from the memo rather than assumed, so the caller sees the state that really took
    // effect.
    return memo.LiveSpelling();
}

void XMLEditorPresenter::Thesaurus() { XMLEditorDataModule().Thesaurus(form_.Memo()); }

void XMLEditorPresenter::ShowSpellOptions() { XMLEditorDataModule().ShowSpellOptions(); }

// Reaches only the checker attached to this window's memo in the constructor.
void XMLEditorPresenter::ReloadSpellConfiguration() { spell_->ReloadConfiguration(); }

}  // namespace vessaro
