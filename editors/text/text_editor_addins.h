#pragma once
// The text editors as components: one add-in per language kind in "Document
// Editor AddIns" (scoring documents by extension and making TqsTextEditor),
// and the add-in that merges the document icons into the application's
// image list of category 2, whose position is the icon base.

#include "editors/text/highlighting_interfaces.h"
#include "framework/application/addins.h"
#include "framework/application/document_interfaces.h"
#include "framework/images/image_list_interfaces.h"

namespace vessaro {

class TqsTextEditorAddIn : public TqsAddInBase,
                           public virtual IqsDocumentEditorAddIn,
                           public virtual IqsHighlightingEditorAddIn {
public:
    explicit TqsTextEditorAddIn(int kind);

    // 2 when the document's extension is one of the kind's, else 0.
    int GetEditScore(IqsDocument* document) override;
    bool WantsMasterView(IqsDocument*) override { return true; }
    IntfPtr<IqsDocumentEditor> CreateEditor() override;
    // Icon base + kind.
    int GetImageIndex(IqsDocument* document) override;
    bool CanHighlightMessages(int) override { return true; }

    int Kind() const { return kind_; }

private:
    int kind_;
};

class TqsTextEditorsIconsAddIn : public TqsAddInBase, public virtual IqsImageListAddIn {
public:
    static constexpr TGUID kGUID = TGUID::Parse("{E1D663B2-D3DB-11D2-9584-0080ADC83DCD}");
    TqsTextEditorsIconsAddIn();
    void MergeImageLists(IqsImageListManager* manager) override;
};

// The position of the first document icon in the merged image list (0
// until the icons add-in merged them).
int TextEditorsIconBase();

// Queues the five editor add-ins (Java, C/C++, Basic, Pascal, HTML) and the
// icons add-in for registration with the application, none installed.
void QueueTextEditors();

}  // namespace vessaro
