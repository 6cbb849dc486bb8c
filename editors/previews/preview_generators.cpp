// The preview generators and the writer each lends its converter.

#include "editors/previews/preview_generators.h"

#include "editors/previews/category_doc_preview.h"
#include "editors/previews/grammar_preview.h"
#include "editors/previews/help_source_preview.h"
#include "editors/previews/schema_doc_preview.h"
#include "editors/previews/unit_doc_preview.h"
#include "foundation/base/errors.h"
#include "framework/components/program_directories.h"

namespace vessaro {

namespace {
// Runs a document converter against a writer that the caller supplies, with one generator class
// per document type. The base class does the whole run, and the derived classes only choose the
// converter it owns. Control goes from GenerateHTML into the converter's ProcessDocument, and the
// HTML ends up in the lent writer. The converter and its writer slot outlive the run, so the slot
// has to be restored before GenerateHTML is left.
const char* const kPreviewUnit = "QS_EditorPreview";
}  // namespace

// The two parts are joined without a separator, so the result relies on ProgramDirectory ending in
// one.
std::string PreviewTemplateFileName() {
    return ProgramDirectory() + "Templates/Preview/HTMLPreview_QSHelpSource.tpl";
}

TqsEditorPreview::TqsEditorPreview(IntfPtr<TqsSGMLProcessorWithXMLWriter> converter)
    : converter_(std::move(converter)) {}

// Defined here, where the converter's type is complete; the header only forward-declares it.
TqsEditorPreview::~TqsEditorPreview() = default;

void TqsEditorPreview::GenerateHTML(TSGML_element* root, IntfPtr<IqsXMLWriter> writer) {
    QS_ASSERT(root, kPreviewUnit);
    QS_ASSERT(writer, kPreviewUnit);
    struct WriterPutBack {
        TqsSGMLProcessorWithXMLWriter& converter;
        IntfPtr<IqsWriter> previous;
        // The old writer is read when putBack is initialised, so that must stay ahead of SetWriter
        // below; the other way round, the lent writer would be saved and left in the converter.
        ~WriterPutBack() { converter.SetWriter(previous); }
    } putBack{*converter_, converter_->GetWriter()};
    converter_->SetWriter(IntfPtr<IqsWriter>(writer.get()));
    converter_->ProcessDocument(root, nullptr);
}

TqsEditorPreview_HelpSource::TqsEditorPreview_HelpSource(const std::string& templateFile)
    : TqsEditorPreview(IntfPtr<TqsSGMLProcessorWithXMLWriter>(new TqsHelpSourceToHTMLPreviewConverter(templateFile))) {}

TqsEditorPreview_UnitDoc::TqsEditorPreview_UnitDoc(const std::string& templateFile)
    : TqsEditorPreview(IntfPtr<TqsSGMLProcessorWithXMLWriter>(new TqsUnitDocToHTMLPreviewConverter(templateFile))) {}

TqsEditorPreview_Grammar::TqsEditorPreview_Grammar(const std::string& templateFile)
    : TqsEditorPreview(IntfPtr<TqsSGMLProcessorWithXMLWriter>(new TQSGrammarToHTMLPreviewConverter(templateFile))) {}

// The schema is checked before the converter is made, which checks it too.
TqsEditorPreview_DatabaseSchemaDoc::TqsEditorPreview_DatabaseSchemaDoc(const std::string& templateFile)
    : TqsEditorPreview((static_cast<void>(PreviewSchema("QSDatabaseSchemaDoc")),
                        IntfPtr<TqsSGMLProcessorWithXMLWriter>(
                            new TqsDatabaseSchemaDocToHTMLPreviewConverter(templateFile)))) {}

TqsEditorPreview_CategoryDoc::TqsEditorPreview_CategoryDoc(const std::string& templateFile)
    : TqsEditorPreview((static_cast<void>(PreviewSchema("QSCategoryDoc")),
                        IntfPtr<TqsSGMLProcessorWithXMLWriter>(new TqsCategoryDocToHTMLPreviewConverter(templateFile)))) {}

}  // namespace vessaro
