/*
 * Keeps a message list, shows one kind of it at a time and leads from the focused row to the text.
 * The grid owns the form and makes it on demand, while the form points back without owning and
 * holds the list, the counts and the rows. ShowMessages tells the helper about the list, fills the
 * form and then calls Refresh, which looks up the focused row's message and hands it to the
 * helper. The list is shared with the caller and may change outside, so rows keep their own
 * message pointers.
 */
#include "framework/messages/message_grid.h"

#include "foundation/base/errors.h"
#include "framework/components/auto_registration.h"
#include "framework/messages/message_viewer_lookup.h"

namespace vessaro {

namespace {
constexpr const char* kUnit = "F_QS_ExpressGridMessageViewer";
constexpr const char* kTypeNodeCaptions[3] = {"Errors", "Warnings", "Hints"};
}  // namespace

// --- MessageGridForm ---

MessageGridForm::~MessageGridForm() {
    // When the grid resets its pointer, that pointer is already null here and the test fails. It
    // holds only when the form is deleted directly; release() then keeps the grid from deleting it
    // a second time.
    if (grid_ && grid_->form_.get() == this) grid_->form_.release();
}

const char* MessageGridForm::TypeNodeCaption(int node) { return kTypeNodeCaptions[node]; }

// Nodes run from severe to mild and kinds the other way round: node 0 gives kind 2, node 2 gives
// kind 0.
std::uint8_t MessageGridForm::KindOfTypeNode(int node) { return static_cast<std::uint8_t>(2 - node); }

// Fatal errors need the separate test, since 2 - 3 would give node -1.
int MessageGridForm::TypeNodeOfKind(std::uint8_t kind) { return IsErrorKind(kind) ? kTypeNodeErrors : 2 - kind; }

int MessageGridForm::TypeNodeImage(int node) const {
    return counts_[node] > 0 ? kImageTypeWithMessages : kImageTypeWithoutMessages;
}

void MessageGridForm::ShowList(IntfPtr<IqsProcessingMessages> messages) {
    messages_ = std::move(messages);
    if (messages_) {
        counts_[kTypeNodeErrors] = messages_->ErrorCount();
        counts_[kTypeNodeWarnings] = messages_->CountOfKinds(MessageKindBit(kMessageWarning));
        counts_[kTypeNodeHints] = messages_->CountOfKinds(MessageKindBit(kMessageHint));
    } else {
        counts_[0] = counts_[1] = counts_[2] = 0;
    }
    std::uint8_t kind;
    // The most severe kind that has messages wins: counts of 0, 4 and 7 show the four warnings.
    if (counts_[kTypeNodeErrors] > 0)
        kind = kMessageError;
    else if (counts_[kTypeNodeWarnings] > 0)
        kind = kMessageWarning;
    else if (counts_[kTypeNodeHints] > 0)
        kind = kMessageHint;
    else {
        // The shown kind and the focused type node stay as they were; a focused row of -1 makes
        // Refresh do nothing.
        rows_.clear();
        focusedRow_ = -1;
        return;
    }
    focusedTypeNode_ = TypeNodeOfKind(kind);
    shownKind_ = kind;
    Refill(kind);
}

void MessageGridForm::Refill(std::uint8_t kind) {
    rows_.clear();
    rowMessages_.clear();
    const int count = messages_ ? messages_->Count() : 0;
    for (int i = 0; i < count; ++i) {
        const IntfPtr<IqsProcessingMessage> message = messages_->GetMessage(i);
        QS_ASSERT(message, kUnit);
        const std::uint8_t messageKind = message->GetKind();
        // Fatal errors are listed among the errors; for the other kinds only an exact match
        // passes.
        if (messageKind != kind && !(kind == kMessageError && messageKind == kMessageFatalError)) continue;
        const IntfPtr<IqsSourceInfo> info = message->GetSourceInfo();
        // Both vectors grow together, so one row number fits either of them.
        rows_.push_back({i, message->GetText(), info ? info->GetName() : std::string()});
        rowMessages_.push_back(message);
    }
    focusedRow_ = rows_.empty() ? -1 : 0;
}

void MessageGridForm::ChooseKind(std::uint8_t kind) {
    // Choosing the shown kind again keeps the focused row, which Refill would move back to the
    // first.
    if (kind == shownKind_) return;
    shownKind_ = kind;
    focusedTypeNode_ = TypeNodeOfKind(kind);
    Refill(kind);
}

void MessageGridForm::ClearMessagesAction() {
    if (grid_) grid_->Clear();
}

IntfPtr<IqsProcessingMessage> MessageGridForm::RowMessage(int row) const {
    QS_ASSERT(row >= 0 && row < static_cast<int>(rowMessages_.size()), kUnit);
    return rowMessages_[static_cast<std::size_t>(row)];
}

void MessageGridForm::FocusRow(int row) {
    // -1 is allowed and takes the focus off the rows.
    QS_ASSERT(row >= -1 && row < static_cast<int>(rows_.size()), kUnit);
    focusedRow_ = row;
}

void MessageGridForm::DoubleClick() {
    if (grid_) grid_->Refresh();
}

void MessageGridForm::KeyDown(int virtualKey) {
    if (virtualKey == 13) DoubleClick();
}

// --- TqsExpressMessageGrid ---

TqsExpressMessageGrid::TqsExpressMessageGrid() {
    SetInfo(TGUID::Parse("{46AC6B65-4503-11D3-9637-000000000000}"), "MessageViewer", "MessageViewer",
            "For displaying error messages", "Vessaro");
}

TqsExpressMessageGrid::~TqsExpressMessageGrid() {
    if (form_) {
        // The link is cut first, so the form's destructor does not reach back into a grid that is
        // being destroyed.
        form_->SetGrid(nullptr);
        form_.reset();
    }
}

MessageGridForm& TqsExpressMessageGrid::Form() {
    if (!form_) form_ = std::make_unique<MessageGridForm>(this);
    return *form_;
}

IntfPtr<IqsMessageViewerHighlighterHelper> TqsExpressMessageGrid::GetHighlighterHelper() {
    if (helper_) return helper_;
    if (!TheApp()) return nullptr;
    return GetDefaultHighlighterHelper();
}

void TqsExpressMessageGrid::ReleaseHighlights() {
    if (!form_ || !form_->Messages()) return;
    const IntfPtr<IqsProcessingMessages> messages = form_->Messages();
    if (const auto helper = GetHighlighterHelper()) helper->MessagesCleared(messages.get());
}

void TqsExpressMessageGrid::ShowMessages(IntfPtr<IqsProcessingMessages> messages) {
    Form();
    // Runs while the form still holds the former list, so its highlights are cleared before the
    // new list takes its place.
    ReleaseHighlights();
    QS_ASSERT(messages, kUnit);
    if (const auto helper = GetHighlighterHelper()) helper->MessagesShown(messages.get());
    // Moves the pointer away, so the helper has to be told about the list before this line.
    Form().ShowList(std::move(messages));
    DoMessagesShown(Form().Parent());
    Refresh();
}

void TqsExpressMessageGrid::Clear() {
    if (!form_) return;
    const IntfPtr<IqsProcessingMessages> messages = form_->Messages();
    if (const auto helper = GetHighlighterHelper()) helper->MessagesCleared(messages.get());
    // Empties the caller's own list, so others who hold it lose the messages too.
    if (messages) messages->Clear();
    Form().Redisplay();
    Form().DropList();
    DoMessagesEmptied();
}

void TqsExpressMessageGrid::RemoveMessagesOfSource(IqsSourceInfo* info, bool byIdentity) {
    // Comes before the form test, so the helper is told even when no form exists.
    if (const auto helper = GetHighlighterHelper()) helper->MessagesOfSourceRemoved(info, byIdentity);
    if (!form_) return;
    const IntfPtr<IqsProcessingMessages> messages = form_->Messages();
    if (messages) {
        messages->RemoveMessagesOfSource(info, byIdentity);
        form_->Redisplay();
    }
    if (!messages || messages->Count() == 0) DoMessagesEmptied();
}

void TqsExpressMessageGrid::DockInto(WindowControl* parent) {
    QS_ASSERT(parent, kUnit);
    MessageGridForm& form = Form();
    form.SetParent(parent);
    form.SetVisible(true);
}

void TqsExpressMessageGrid::Undock() { Form().SetParent(nullptr); }

void TqsExpressMessageGrid::Refresh() {
    MessageGridForm& form = Form();
    const IntfPtr<IqsProcessingMessages> messages = form.Messages();
    if (!messages || form.FocusedRow() < 0) return;
    const IntfPtr<IqsProcessingMessage> message = form.RowMessage(form.FocusedRow());
    // Where the message stands in the list now.
    int index = -1;
    // Searches by identity because sorting may have moved the message: a row filled from index 2
    // may find it at 5. A message that has left the list gives -1, and nothing is highlighted.
    for (int i = 0; i < messages->Count() && index < 0; ++i)
        if (messages->GetMessage(i) == message) index = i;
    if (index < 0) return;
    GoToMessage(index, message.get());
}

void TqsExpressMessageGrid::GoToMessage(int index, IqsProcessingMessage* message) {
    QS_ASSERT(message, kUnit);
    QS_ASSERT(form_, kUnit);
    const IntfPtr<IqsProcessingMessages> messages = form_->Messages();
    if (const auto helper = GetHighlighterHelper()) helper->HighlightMessage(messages.get(), index, message);
}

void TqsExpressMessageGrid::HideGrid() {
    // The form keeps its list and rows; only its visibility and the highlights change.
    Form().SetVisible(false);
    ReleaseHighlights();
}

void TqsExpressMessageGrid::DoMessagesShown(WindowControl*) {}

void TqsExpressMessageGrid::DoMessagesEmptied() {}

}  // namespace vessaro
