/*
 * Drives a conversion from source file to finished run. ConvertFile loads and normalises the tree
 * and hands it to ProcessDocument, which registers the handlers if that is still due and then
 * walks from the root. ProcessElement and ProcessSubItems call each other through the handlers or
 * the default path, so the walk is depth first and in document order. Subclasses shape it by
 * overriding the hooks and registering handlers.
 */
#include "foundation/markup/tree_processor.h"

#include <typeinfo>

#include "foundation/host/dialogs.h"
#include "foundation/documents/document_element.h"
#include "foundation/markup/document_loading.h"
#include "foundation/messages/line_and_col_calculator.h"
#include "foundation/base/errors.h"
#include "foundation/logging/logger.h"

namespace vessaro {

namespace {

const char* const kUnit = "QS_SGMLProcessor_Imp";

// The tree of a file that was not kept, parsed on a work thread: only when
// the parse has nothing to say (ERootNotKept otherwise, and the main thread
// parses it, where its messages show).
std::unique_ptr<TSGML_element> ParseNotKeptQuietly(const std::string& fileName, TSGML_DTD* schema) {
    if (CanParseDocumentFileQuietly()) {
        IntfPtr<IqsQ4RMLDocument> document;
        try {
            document = ParseDocumentFileQuietly(fileName, schema);
        } catch (const Exception&) {
            // A failed parse is treated like a document without a root: both end in ERootNotKept
            // below.
            document = nullptr;
        }
        if (document)
            if (std::unique_ptr<TSGML_element> root = document->ExtractRootElement()) return root;
    }
    throw ERootNotKept("Not kept: " + fileName);
}

std::string ConversionText(const std::string& sourceFileName, const std::string& targetFileName) {
    std::string text = sourceFileName;
    if (!targetFileName.empty()) text += " into file: " + targetFileName;
    return text + ".";
}

}  // namespace

TqsSGMLProcessor::TqsSGMLProcessor(TSGML_DTD* schema)
    : messages_(new TqsProcessingMessages), elementProcessors_(new TqsElementProcessors), schema_(schema) {}

bool TqsSGMLProcessor::NeedsConversion(const std::string&, const std::string&) { return true; }

bool TqsSGMLProcessor::ConvertFile(const std::string& sourceFileName, const std::string& targetFileName) {
    if (!NeedsConversion(sourceFileName, targetFileName)) {
        Logger().LogHint("No need to convert file: " + ConversionText(sourceFileName, targetFileName));
        return true;
    }
    Logger().BeginTaskEx("Converting file: " + ConversionText(sourceFileName, targetFileName), 0, 1, 0);
    try {
        // Asserted inside the try, so that a failure here still ends the log task.
        QS_ASSERT(schema_, kUnit);
        sourceFileName_ = sourceFileName;
        targetFileName_ = targetFileName;
        std::unique_ptr<TSGML_element> root;
        // The quiet parse returns a tree or raises, so the ordinary load below runs just when
        // keptRootsOnly_ is off.
        if (keptRootsOnly_) root = ParseNotKeptQuietly(sourceFileName, schema_);
        if (!root) root = LoadRootElementFromFile(sourceFileName, schema_);
        if (!root) AbortSilently();
        // Done before the walk, so handlers see text whose whitespace is already normalised.
        root->NormalizeWhitespace(kNormalizeInnerWhitespace | kNormalizeAroundBlocks);
        const bool result = ProcessDocument(root.get(), nullptr);
        root.reset();
        // Marks that the run came to its end; errors in the messages show in the result alone,
        // which may be false here.
        Logger().TaskSucceeded();
        sourceFileName_.clear();
        targetFileName_.clear();
        Logger().EndTask();
        return result;
    } catch (...) {
        // Same cleanup as above but without TaskSucceeded; the names must not outlive the
        // conversion they belong to.
        sourceFileName_.clear();
        targetFileName_.clear();
        Logger().EndTask();
        throw;
    }
}

bool TqsSGMLProcessor::ProcessDocument(TSGML_element* root, IntfPtr<IInterface> source) {
    QS_ASSERT(root, kUnit);
    source_ = std::move(source);
    if (NeedsRegistration) {
        QS_ASSERT(schema_, kUnit);
        NeedsRegistration = 0;
        // The schema is set before names are registered, and sorting waits until all handlers are
        // in. AfterRegisterProcessors thus sees the finished table.
        elementProcessors_->SetSchema(schema_);
        RegisterElementProcessors();
        elementProcessors_->Sort();
        AfterRegisterProcessors();
    }
    try {
        // Cleared before the hooks, so that errors they report count towards this run's result.
        messages_->Clear();
        BeforeProcessing();
        BeforeDocument(schema_);
        ProcessRoot(root);
    } catch (...) {
        AfterProcessing();
        throw;
    }
    // Stands outside the try, so an exception from AfterProcessing itself can't make it run twice.
    AfterProcessing();
    return messages_->ErrorCount() == 0;
}

void TqsSGMLProcessor::ProcessRoot(TSGML_element* root) { ProcessElement(root); }

// A handler takes over the whole element: its children are visited only if it calls
// ProcessSubItems or ProcessElementDefault itself.
void TqsSGMLProcessor::ProcessElement(TSGML_element* element) {
    QS_ASSERT(element, kUnit);
    if (const ElementHandler* handler = elementProcessors_->GetProcessorFor(element))
        (*handler)(element);
    else
        ProcessUnregisteredElement(element);
}

void TqsSGMLProcessor::ProcessUnregisteredElement(TSGML_element* element) { ProcessElementDefault(element); }

void TqsSGMLProcessor::ProcessElementDefault(TSGML_element* element) {
    BeforeElement(element);
    ProcessSubItems(element);
    // An empty element gets BeforeElement but no AfterElement, so work begun in the first must not
    // rely on the second to finish it.
    if (!element->IsEmptyElement()) AfterElement(element);
}

void TqsSGMLProcessor::ProcessSubItems(TSGML_element* element) {
    QS_ASSERT(element, kUnit);
    for (int i = 0; i < element->GetSubItemCount(); ++i) {
        TSGML_Item* node = element->GetSubItem(i);
        // With three items this is item 1 while item 0 is dispatched and nil for item 2. A nested
        // walk uses the same field and leaves it nil, so a handler that needs its next sibling
        // must read it before walking its children.
        nextSibling_ = i + 1 < element->GetSubItemCount() ? element->GetSubItem(i + 1) : nullptr;
        // The static casts rely on GetKind matching the node's real class; a new kind needs its
        // own case here.
        switch (node->GetKind()) {
            case kNodeElement: ProcessElement(static_cast<TSGML_element*>(node)); break;
            case kNodeText: ProcessText(static_cast<TSGML_Data*>(node)); break;
            case kNodeCDataSection: ProcessCDataSection(static_cast<TSGML_CDataSection*>(node)); break;
            case kNodeEntityReference: ProcessEntityReference(static_cast<TSGML_EntityReference*>(node)); break;
            case kNodeProcessingInstruction: ProcessPI(static_cast<TSGML_PI*>(node)); break;
            case kNodeCharacterReference:
                ProcessCharacterReference(static_cast<TSGML_CharacterReference*>(node));
                break;
            case kNodeComment: break;
            default:
                ShowNotImplemented(std::string("TqsSGMLProcessor.ProcessSubItems. Unimplemented SubItem type:") +
                                   typeid(*node).name());
        }
    }
    nextSibling_ = nullptr;
}

void TqsSGMLProcessor::RegisterElementProcessor(const std::string& elementName, ElementHandler handler) {
    elementProcessors_->AddProcessor(elementName, std::move(handler));
}

}  // namespace vessaro
