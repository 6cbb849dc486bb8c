#pragma once
// The Qt memo's store: the memo's bytes, selection, undo history and marks
// live in the framework's Scintilla text control, and the memo's look is
// shown on it. Its lines and line states are the memo's line states when
// the control's lexer colours by the memo's parser.

#include "editors/memo/memo_line_states.h"
#include "editors/memo/memo_text_store.h"
#include "framework/qt/text_control.h"

namespace vessaro {

class ScintillaTextStore : public MemoTextStore, public MemoLineStates {
public:
    explicit ScintillaTextStore(TTextControl& control);

    std::string Text() const override { return control_.GetText(); }
    int Length() const override;
    std::string TextRange(int start, int length) const override;
    std::string_view ContiguousBytes() override;
    MemoLineStates* Lines() override { return this; }
    void Load(const std::string& bytes) override { control_.LoadBytes(bytes); }
    void Replace(int start, int length, const std::string& bytes) override;

    int SelStart() const override { return control_.SelectionStart(); }
    int SelLength() const override { return control_.SelectionEnd() - control_.SelectionStart(); }
    void SetSelection(int start, int length) override { control_.SetSelection(start, length); }

    void BeginUndoGroup() override;
    void EndUndoGroup() override;
    bool CanUndo() const override;
    void Undo() override;
    bool CanRedo() const override;
    void Redo() override;
    bool Modified() const override;
    void SetSavePoint() override;

    void AddRangeMarker(int start, int length, int style) override { control_.AddRangeMarker(start, length, style); }
    void ClearRangeMarkers() override { control_.ClearRangeMarkers(); }

    void ShowLook(const MemoLook& look) override;
    // The selection hides when the control loses the focus, if the look says so.
    void FocusChanged(bool focused);

    void SetChangeListener(std::function<void()> listener) override { listener_ = std::move(listener); }

    // --- MemoLineStates ---
    int LineCount() override;
    int LineOfPosition(int position) override;
    int LineStart(int line) override;
    int StartState(int line) override;

private:
    TTextControl& control_;
    bool hideSelection_ = true;
    std::function<void()> listener_;
};

}  // namespace vessaro
