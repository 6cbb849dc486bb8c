// The XML editor's add-in and its registration.

#include "editors/xml/xml_editor_addin.h"

#include "editors/xml/xml_editor_view.h"
#include "foundation/base/errors.h"
#include "foundation/documents/schema_lookup.h"
#include "framework/components/addin_interfaces.h"
#include "framework/components/auto_registration.h"

namespace vessaro {

namespace {
// Offers the XML editor for a document by scoring its doctype against the known schemas, and makes
// the editor when asked. QueueXMLEditor hands one add-in object to the registration service under
// the document editor category.
const char* const kAddInUnit = "U_Q4RMLEditorAddIn";
const char* const kAddInVendor = "Orvikdata AS";
}  // namespace

TqsQ4RMLEditorAddIn::TqsQ4RMLEditorAddIn() { SetInfo(kGUID, "Generic Q4R-ML Editor", "", "", kAddInVendor); }

int TqsQ4RMLEditorAddIn::GetEditScore(IqsDocument* document) {
    QS_ASSERT(document, kAddInUnit);
    const std::string docType = document->GetDocType();
    // An empty doctype scores 0 without a schema lookup; a named one scores 2 only if the lookup
    // finds it.
    return !docType.empty() && FindDTDByName(docType) ? 2 : 0;
}

IntfPtr<IqsDocumentEditor> TqsQ4RMLEditorAddIn::CreateEditor() {
    return MakeInterface<TqsQ4RXMLEditor>(TheApplication(), 0);
}

void QueueXMLEditor() {
    AutoRegService().RegisterAddIn(kDocumentEditorAddInsCategory,
                                   IntfPtr<IInterface>(static_cast<IqsComponent*>(new TqsQ4RMLEditorAddIn)), false);
}

}  // namespace vessaro
