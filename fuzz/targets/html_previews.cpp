// A document shown in the XML editor's HTML preview: the first byte chooses
// the preview (topic file, unit doc, grammar read without its schema), the
// rest is the document. A document that parses must preview without an
// error other than the system's own, and every preview starts with the page
// head.

#include <string>

#include "editors/previews/preview_generators.h"
#include "editors/previews/preview_page.h"
#include "foundation/documents/document_element.h"
#include "foundation/markup/builtin_schemas.h"
#include "foundation/markup/xml_writer.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/markup_fuzzing.h"
#include "sourceanalysis/doctags/unit_doc_schema.h"

namespace vessaro::fuzz {

namespace {

const std::string kPreviewTemplate =
    std::string(VESSARO_SCHEMAS_DIR) + "/../Templates/Preview/HTMLPreview_QSHelpSource.tpl";

}  // namespace

int HtmlPreviews(const std::uint8_t* data, std::size_t size) {
    PrepareProcess();
    if (size < 1) return 0;
    const std::string_view text = AsText(data + 1, size - 1);
    if (TooManyTagOpeners(text, kMaxMarkupTagOpeners)) return 0;
    const int kind = data[0] % 3;
    TSGML_DTD* schema = kind == 0 ? &TheHelpSourceDTD() : kind == 1 ? &TheUnitDocDTD() : AnyElementSchema();
    IntfPtr<IqsQ4RMLDocument> document;
    Expect([&] { document = ParseMarkup(text, schema, 0); });
    if (!document || !document->GetRootElement()) return 0;
    IntfPtr<IqsXMLEditor_HTMLPreviewGenerator> generator;
    if (kind == 0)
        generator = IntfPtr<IqsXMLEditor_HTMLPreviewGenerator>(new TqsEditorPreview_HelpSource(kPreviewTemplate));
    else if (kind == 1)
        generator = IntfPtr<IqsXMLEditor_HTMLPreviewGenerator>(new TqsEditorPreview_UnitDoc(kPreviewTemplate));
    else
        generator = IntfPtr<IqsXMLEditor_HTMLPreviewGenerator>(new TqsEditorPreview_Grammar(kPreviewTemplate));
    IntfPtr<IqsXMLWriter> writer(new TqsXMLWriter(false, false));
    bool written = false;
    Expect([&] {
        generator->GenerateHTML(document->GetRootElement(), writer);
        written = true;
    });
    if (written && writer->GetText().rfind(PreviewPageHead(), 0) != 0) Finding("a preview without its page head");
    return 0;
}

}  // namespace vessaro::fuzz
