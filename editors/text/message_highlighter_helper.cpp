// Opening a message's file, marking its messages and focusing the picked one.

#include "editors/text/message_highlighter_helper.h"

#include <algorithm>

#include "editors/text/highlighting_interfaces.h"
#include "foundation/base/errors.h"
#include "foundation/messages/line_and_col_calculator.h"
#include "framework/application/addins.h"
#include "framework/application/document_interfaces.h"
#include "framework/components/addin_interfaces.h"
#include "framework/components/auto_registration.h"
#include "framework/components/q4x_objects.h"

namespace vessaro {

namespace {

const char* const kUnit = "QS_Q4XMessageHighlighter";

// Accepts only editor add-ins that can show a message's position.
class TPrivate_HilightingDocumentEditorFilter final : public TInterfacedObject, public virtual IqsAcceptFilter {
public:
    bool Accepts(IInterface* candidate) override {
        // The cast gives null for a null candidate as well as for an add-in without the interface,
        // and both are refused.
        auto* addIn = dynamic_cast<IqsHighlightingEditorAddIn*>(candidate);
        return addIn && addIn->CanHighlightMessages(0);
    }
};

IqsAcceptFilter* HighlightingFilter() {
    // One filter serves the whole process. The static holds the reference, so callers get a
    // borrowed pointer and must not release it.
    static IntfPtr<IqsAcceptFilter> filter = MakeInterface<TPrivate_HilightingDocumentEditorFilter>();
    return filter.get();
}

IntfPtr<IqsControlSpecificMessageHighlighter> HighlighterOfView(IqsView* view, IqsSourceInfo* source) {
    // A null view passes through the cast as null, so callers need not check it first.
    auto* highlighting = dynamic_cast<IqsMessageHighlightingView*>(view);
    return highlighting ? highlighting->GetMessageHighlighter(source) : nullptr;
}

IntfPtr<IqsControlSpecificMessageHighlighter> HighlighterOfNumber(int number, IqsSourceInfo* source) {
    // A remembered number may belong to a view that is gone; the null result then simply means
    // there is nothing to highlight or clear.
    IntfPtr<IqsView> view = TheApplication()->FindViewByID(number);
    return view ? HighlighterOfView(view.get(), source) : nullptr;
}

IntfPtr<IqsDocumentView> DocumentViewOf(IqsSourceInfo* source) {
    return TheApplication()->FindDocumentView(source->GetName(), nullptr);
}

// Whether an editor able to highlight would open the file at all, so that
// a file none can open is passed over without a word.
bool SomeHighlightingEditorTakes(const std::string& fileName) {
    IntfPtr<IqsAddInCategory> category =
        TheApplication()->GetAddInCategories()->FindByGUID(kDocumentEditorAddInsCategory);
    if (!category) return false;
    // The probe carries just the file name, so editors can be scored without the file being opened
    // for the user.
    IntfPtr<IqsDocument> probe = TheApplication()->CreateDocument();
    probe->SetFileName(fileName);
    IntfPtr<IqsAddIns> addIns = category->GetAddIns();
    for (int i = 0; i < addIns->GetCount(); ++i) {
        auto* editor = dynamic_cast<IqsDocumentEditorAddIn*>(addIns->GetItem(i)->GetAddIn().get());
        // The filter comes before the score, so an editor that cannot show positions does not
        // count, however well it suits the file. A score of 0 means the editor does not take it.
        if (editor && HighlightingFilter()->Accepts(editor) && editor->GetEditScore(probe.get()) > 0) return true;
    }
    return false;
}

}  // namespace

TqsQ4XMessageViewerHighlighterHelper::TqsQ4XMessageViewerHighlighterHelper() {
    SetInfo(TGUID::Parse("{4F5E52C2-4805-11D3-963C-000000000000}"), "HighlighterHelper",
            "Q4X-standard Message Viewer Highlighter Helper", "", "Orvikdata AS");
}

void TqsQ4XMessageViewerHighlighterHelper::PrepareEditorAndMark(IqsSourceInfo* source,
                                                                IqsProcessingMessages* messages) {
    // A number other than 0 names the view directly. With 0 the view is looked up by the source's
    // name, and the file is opened only if no view has it, it is file based and some highlighting
    // editor takes it.
    int number = source->GetNumber();
    if (number == 0) {
        IntfPtr<IqsDocumentView> view = DocumentViewOf(source);
        if (!view && source->IsFileBased() && SomeHighlightingEditorTakes(source->GetName())) {
            IntfPtr<IqsDocument> document =
                TheApplication()->GetDocuments()->Open(source->GetName(), HighlightingFilter());
            if (document) view = document->GetMasterView();
        }
        if (view) number = view->GetID();
    }
    // Marking happens once per view: the first pick in a file marks all its messages, and later
    // picks in it return here.
    if (number == 0 || std::find(marked_.begin(), marked_.end(), number) != marked_.end()) return;
    // Remembered before the highlighter is asked for, so a view without one is not tried again on
    // every pick.
    marked_.push_back(number);
    IntfPtr<IqsControlSpecificMessageHighlighter> highlighter = HighlighterOfNumber(number, source);
    if (!highlighter) return;
    const std::string name = source->GetName();
    if (highlighter->NeedsLineAndColumn() && source->IsFileBased()) {
        // Positions must be known before the messages are marked. They are worked out only for
        // highlighters that need them, and once per file, since IsDone is asked first.
        IntfPtr<IqsLineAndColCalculator> calculator = messages->GetLineAndColCalculator();
        if (!calculator->IsDone(name)) calculator->CalculateForFile(messages, name);
    }
    // 0 and -1 form an empty range. Both ends are inclusive, so first equal to last still marks
    // one message.
    int first = 0;
    int last = -1;
    if (messages->FindRangeOfSource(name, first, last) && first <= last)
        highlighter->HighlightMessages(messages, first, last);
}

void TqsQ4XMessageViewerHighlighterHelper::HighlightMessage(IqsProcessingMessages* messages, int value,
                                                            IqsProcessingMessage* message) {
    QS_ASSERT(messages && message, kUnit);
    IntfPtr<IqsSourceInfo> source = message->GetSourceInfo();
    if (!source || !TheApplication()) return;
    // Has to come before the lookup below: it may open the file, and only then is there a view to
    // find by name.
    PrepareEditorAndMark(source.get(), messages);
    IntfPtr<IqsView> view;
    if (source->GetNumber() != 0)
        view = TheApplication()->FindViewByID(source->GetNumber());
    else
        view = IntfPtr<IqsView>(DocumentViewOf(source.get()).get());
    IntfPtr<IqsControlSpecificMessageHighlighter> highlighter =
        view ? HighlighterOfView(view.get(), source.get()) : nullptr;
    // The document is brought to the front before the position is focused. It is activated even
    // when its view has no highlighter.
    if (IntfPtr<IqsDocumentView> documentView = Supports<IqsDocumentView>(view.get()))
        TheApplication()->SetActiveDocumentView(documentView);
    if (highlighter) highlighter->FocusMessagePosition(messages, value, message);
}

void TqsQ4XMessageViewerHighlighterHelper::ClearMarksOf(int viewNumber) {
    if (!TheApplication()) return;
    if (IntfPtr<IqsControlSpecificMessageHighlighter> highlighter = HighlighterOfNumber(viewNumber, nullptr))
        highlighter->ClearHighlights();
}

// The loop is sound because ClearMarksOf leaves the list alone; the list is emptied only after
// every view has been visited.
void TqsQ4XMessageViewerHighlighterHelper::ClearAllMarks() {
    for (int number : marked_) ClearMarksOf(number);
    marked_.clear();
}

void TqsQ4XMessageViewerHighlighterHelper::SourceChanged(IqsSourceInfo* source) {
    QS_ASSERT(source, kUnit);
    int number = source->GetNumber();
    // Without a view number the open view is looked up by name. If none is open the number becomes
    // 0, and there is nothing to clear.
    if (number < 1 && TheApplication()) {
        IntfPtr<IqsDocumentView> view = DocumentViewOf(source);
        number = view ? view->GetID() : 0;
    }
    if (number == 0) return;
    // Forgetting the number is what makes the next pick mark again. The highlights are cleared
    // even if the view was not in the list.
    std::erase(marked_, number);
    ClearMarksOf(number);
}

void QueueMessageHighlighterHelper() {
    AutoRegService().RegisterService(kHighlighterHelperServiceID,
                                     MakeInterface<TqsQ4XMessageViewerHighlighterHelper>());
}

}  // namespace vessaro
