#pragma once
// The XML editor as a component: the add-in of "Document Editor AddIns" that
// claims every document whose doctype names a known schema and makes the
// XML editor for it.

#include "framework/application/addins.h"
#include "framework/application/document_interfaces.h"

namespace vessaro {

class TqsQ4RMLEditorAddIn : public TqsAddInBase, public virtual IqsDocumentEditorAddIn {
public:
    static constexpr TGUID kGUID = TGUID::Parse("{22757A52-35EE-11D3-961F-0080ADC83DCD}");
    TqsQ4RMLEditorAddIn();

    // 2 when the document has a doctype and a schema of that name is known.
    int GetEditScore(IqsDocument* document) override;
    bool WantsMasterView(IqsDocument*) override { return true; }
    IntfPtr<IqsDocumentEditor> CreateEditor() override;
    int GetImageIndex(IqsDocument*) override { return 0; }
};

// Queues the add-in for registration with the application, not installed.
// The text editors are queued before it, so they keep a document on equal
// scores.
void QueueXMLEditor();

}  // namespace vessaro
