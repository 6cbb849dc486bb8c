#pragma once
// The message grid: a service object whose form lists the messages of one
// kind at a time (errors, warnings or hints) and leads from a chosen message
// to its place in the text through a highlighter helper. The form here is
// the window's logic; the GUI layer draws it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/messages/message_viewers.h"
#include "framework/components/component_base.h"

namespace vessaro {

class TqsExpressMessageGrid;

// One row of the message list: the message's index in the list as it was
// shown, its text and its source's name (empty without source info).
struct MessageGridRow {
    int index;
    std::string description;
    std::string sourceName;
    bool operator==(const MessageGridRow&) const = default;
};

// The type nodes of the form, in their fixed order.
inline constexpr int kTypeNodeErrors = 0;
inline constexpr int kTypeNodeWarnings = 1;
inline constexpr int kTypeNodeHints = 2;

// Images of the form's image list.
inline constexpr int kImageTypeWithMessages = 6;
inline constexpr int kImageTypeWithoutMessages = 5;

class MessageGridForm {
public:
    explicit MessageGridForm(TqsExpressMessageGrid* grid) : grid_(grid) {}
    // Clears the grid's link to this form.
    ~MessageGridForm();
    MessageGridForm(const MessageGridForm&) = delete;
    MessageGridForm& operator=(const MessageGridForm&) = delete;

    TqsExpressMessageGrid* Grid() const { return grid_; }
    void SetGrid(TqsExpressMessageGrid* grid) { grid_ = grid; }

    // The list shown: the caller's own list, not a copy.
    const IntfPtr<IqsProcessingMessages>& Messages() const { return messages_; }
    // Keeps the list, counts it and shows its most severe kind.
    void ShowList(IntfPtr<IqsProcessingMessages> messages);
    // Shows the kept list again.
    void Redisplay() { ShowList(messages_); }
    void DropList() { messages_.reset(); }

    // The type list. Node 0 "Errors" (kinds 2 and 3), 1 "Warnings", 2 "Hints".
    static const char* TypeNodeCaption(int node);
    static std::uint8_t KindOfTypeNode(int node);
    static int TypeNodeOfKind(std::uint8_t kind);
    int TypeNodeCount(int node) const { return counts_[node]; }
    int TypeNodeImage(int node) const;
    int FocusedTypeNode() const { return focusedTypeNode_; }
    // A change of the focused type node chooses its kind.
    void FocusTypeNode(int node) { ChooseKind(KindOfTypeNode(node)); }

    // 0 hints, 1 warnings, 2 errors; errors when the form is made.
    std::uint8_t ShownKind() const { return shownKind_; }
    bool HasKind(std::uint8_t kind) const { return TypeNodeCount(TypeNodeOfKind(kind)) > 0; }
    // The actions "Show Errors", "Show Warnings" and "Show Hints": a kind
    // other than the shown one is shown; the same kind does nothing.
    void ChooseKind(std::uint8_t kind);
    bool IsShowKindEnabled(std::uint8_t kind) const { return HasKind(kind); }
    // The action "Clear Messages".
    void ClearMessagesAction();

    // The message list. Every row shows the image of the shown kind.
    const std::vector<MessageGridRow>& Rows() const { return rows_; }
    int RowImage() const { return shownKind_; }
    // The message a row shows. The list may be sorted after it was shown
    // (working out lines and columns sorts it by file and offset), so a row
    // leads to its message, never to the index it once had.
    IntfPtr<IqsProcessingMessage> RowMessage(int row) const;
    // -1 when no row is focused; refilling focuses the first row.
    int FocusedRow() const { return focusedRow_; }
    void FocusRow(int row);
    // A double click on the message list, or a key in it: Enter (13) goes
    // to the focused message.
    void DoubleClick();
    void KeyDown(int virtualKey);

    WindowControl* Parent() const { return parent_; }
    void SetParent(WindowControl* parent) { parent_ = parent; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }

private:
    void Refill(std::uint8_t kind);

    TqsExpressMessageGrid* grid_;
    IntfPtr<IqsProcessingMessages> messages_;
    int counts_[3] = {0, 0, 0};
    std::uint8_t shownKind_ = kMessageError;
    int focusedTypeNode_ = kTypeNodeErrors;
    std::vector<MessageGridRow> rows_;
    std::vector<IntfPtr<IqsProcessingMessage>> rowMessages_;
    int focusedRow_ = -1;
    WindowControl* parent_ = nullptr;
    bool visible_ = false;
};

class TqsExpressMessageGrid : public TqsServiceBase, public virtual IqsMessageGrid {
public:
    TqsExpressMessageGrid();
    ~TqsExpressMessageGrid() override;

    void ShowMessages(IntfPtr<IqsProcessingMessages> messages) override;
    void Clear() override;
    void RemoveMessagesOfSource(IqsSourceInfo* info, bool byIdentity) override;
    void DockInto(WindowControl* parent) override;
    void Undock() override;
    void Refresh() override;
    void HideGrid() override;
    // The grid's own helper, else the application's default one (none
    // without an application object).
    IntfPtr<IqsMessageViewerHighlighterHelper> GetHighlighterHelper() override;
    void SetHighlighterHelper(IntfPtr<IqsMessageViewerHighlighterHelper> helper) override {
        helper_ = std::move(helper);
    }

    // Hands the message to the highlighter helper.
    void GoToMessage(int index, IqsProcessingMessage* message);

    // The form, made when missing.
    MessageGridForm& Form();
    // The form when it exists.
    MessageGridForm* FindForm() const { return form_.get(); }
    // Destroys the form as the application may do; the next need makes a new one.
    void DestroyForm() { form_.reset(); }

protected:
    // Hooks for a subclass that places and sizes the grid; nothing here.
    // parent is the form's parent, nullptr when undocked.
    virtual void DoMessagesShown(WindowControl* parent);
    virtual void DoMessagesEmptied();

private:
    friend class MessageGridForm;
    void ReleaseHighlights();

    std::unique_ptr<MessageGridForm> form_;
    IntfPtr<IqsMessageViewerHighlighterHelper> helper_;
};

}  // namespace vessaro
