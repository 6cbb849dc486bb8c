#pragma once
// The memo's store without a window: the text, selection and marked ranges
// in a PlainTextEditor, and an undo history of its own with a save point.

#include <vector>

#include "editors/memo/memo_text_store.h"
#include "framework/messages/message_highlighters.h"

namespace vessaro {

class HeadlessTextStore : public MemoTextStore {
public:
    std::string Text() const override;
    int Length() const override;
    void Load(const std::string& bytes) override;
    void Replace(int start, int length, const std::string& bytes) override;

    int SelStart() const override { return editor_.SelStart(); }
    int SelLength() const override { return editor_.SelLength(); }
    void SetSelection(int start, int length) override;

    void BeginUndoGroup() override { ++groupDepth_; }
    void EndUndoGroup() override;
    bool CanUndo() const override { return !done_.empty(); }
    void Undo() override;
    bool CanRedo() const override { return !undone_.empty(); }
    void Redo() override;
    bool Modified() const override { return static_cast<int>(done_.size()) != savePoint_; }
    void SetSavePoint() override { savePoint_ = static_cast<int>(done_.size()); }

    void AddRangeMarker(int start, int length, int style) override { editor_.AddRangeMarker(start, length, style); }
    void ClearRangeMarkers() override { editor_.ClearRangeMarkers(); }
    const std::vector<PlainTextEditor::RangeMarker>& Markers() const { return editor_.Markers(); }

    void ShowLook(const MemoLook& look) override { look_ = look; }
    const MemoLook& Look() const { return look_; }

    void SetChangeListener(std::function<void()> listener) override { listener_ = std::move(listener); }

private:
    // One replacement: at start, removed gave way to inserted.
    struct Edit {
        int start;
        std::string removed;
        std::string inserted;
    };
    using Step = std::vector<Edit>;

    // Puts the bytes in place of a range, without touching the history.
    void Apply(int start, int length, const std::string& bytes);

    mutable PlainTextEditor editor_;
    std::vector<Step> done_;
    std::vector<Step> undone_;
    int groupDepth_ = 0;
    bool groupHasStep_ = false;  // the open group's edits are gathered in done_.back()
    int savePoint_ = 0;          // the number of done steps at the save point; -1 when out of reach
    MemoLook look_;
    std::function<void()> listener_;
};

}  // namespace vessaro
