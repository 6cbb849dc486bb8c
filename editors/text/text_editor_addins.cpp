// The text editors' add-ins and their registration.

#include "editors/text/text_editor_addins.h"

#include "editors/text/text_editor.h"
#include "editors/text/text_editor_kinds.h"
#include "editors/text/text_editor_pictures.h"
#include "foundation/base/errors.h"
#include "framework/components/addin_interfaces.h"
#include "framework/components/auto_registration.h"

namespace vessaro {

namespace {

// Offers each language kind to the application as an editor add-in, and the document icons as one
// more. An editor add-in scores a document by its extension, creates a TqsTextEditor for its kind
// and reports an icon index. Those indices are the kind added to a shared icon base, which
// MergeImageLists sets, so the icons must be merged before the indices point at the right
// pictures.
const char* const kUnit = "U_SyntaxMemoTextEditors";
const char* const kVendor = "Orvikdata AS";
constexpr int kDocumentImageCategory = 2;

int& IconBase() {
    static int base = 0;
    return base;
}

}  // namespace

TqsTextEditorAddIn::TqsTextEditorAddIn(int kind) : kind_(kind) {
    const TextEditorKind& info = TextEditorKindOf(kind);
    SetInfo(TGUID::Parse(info.guid), info.name, info.caption, "", kVendor);
}

int TqsTextEditorAddIn::GetEditScore(IqsDocument* document) {
    QS_ASSERT(document, kUnit);
    const std::string extension = document->GetExtension();
    // The comparison is exact and the table's entries are lower case without a dot: "pas" scores 2
    // for Pascal, while "PAS" or ".pas" would score 0.
    for (const std::string& own : TextEditorKindOf(kind_).extensions)
        if (extension == own) return 2;
    return 0;
}

IntfPtr<IqsDocumentEditor> TqsTextEditorAddIn::CreateEditor() {
    // The editor keeps the index computed here, so one created before the icons are merged goes on
    // using a base of 0. GetImageIndex below reads the base anew at each call.
    return MakeInterface<TqsTextEditor>(TheApplication(), IconBase() + kind_, kind_);
}

int TqsTextEditorAddIn::GetImageIndex(IqsDocument*) { return IconBase() + kind_; }

TqsTextEditorsIconsAddIn::TqsTextEditorsIconsAddIn() {
    SetInfo(kGUID, "TextEditor Document Icons", "TextEditor Document Icons",
            "Contains icons representing the documents for some common programming languages..", kVendor);
}

void TqsTextEditorsIconsAddIn::MergeImageLists(IqsImageListManager* manager) {
    QS_ASSERT(manager, kUnit);
    // The icons in the strip must stand in kind order: with a base of 12, kind 3 is shown with
    // image 15.
    IconBase() = manager->MergeImageList(kGUID, 0, kDocumentImageCategory,
                                         &TextEditorsDataModule().imgDocIndicators);
}

int TextEditorsIconBase() { return IconBase(); }

void QueueTextEditors() {
    for (int kind : TextEditorRegistrationOrder())
        AutoRegService().RegisterAddIn(kDocumentEditorAddInsCategory,
                                       IntfPtr<IInterface>(static_cast<IqsComponent*>(new TqsTextEditorAddIn(kind))),
                                       false);
    AutoRegService().RegisterAddIn(kMiscAddInsCategory,
                                   IntfPtr<IInterface>(static_cast<IqsComponent*>(new TqsTextEditorsIconsAddIn)),
                                   false);
}

}  // namespace vessaro
