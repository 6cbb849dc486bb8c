#pragma once
// What the memo keeps its bytes in: a store holding the text, the selection,
// the undo history with its save point and the marked ranges, and showing
// the memo's look. The headless store keeps them as data; the Qt memo's
// store is its Scintilla control. Positions are byte offsets.

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

namespace vessaro {

class MemoLineStates;

// The font the memo's text shows in; the character set is the style
// character-set number (1, the default set, unless a setting says other).
struct MemoFont {
    std::string name = "DejaVu Sans Mono";
    int size = 10;
    int charset = 1;
    bool operator==(const MemoFont&) const = default;
};

// How the memo shows its text.
struct MemoLook {
    bool hideSelection = true;  // the selection shows only while the memo has the focus
    bool wordWrap = false;
    bool hasFont = true;
    MemoFont font;
    bool operator==(const MemoLook&) const = default;
};

class MemoTextStore {
public:
    virtual ~MemoTextStore() = default;

    virtual std::string Text() const = 0;
    virtual int Length() const = 0;
    // The bytes of a range, clipped to the text.
    virtual std::string TextRange(int start, int length) const {
        const std::string text = Text();
        const int size = static_cast<int>(text.size());
        start = std::clamp(start, 0, size);
        return text.substr(static_cast<size_t>(start), static_cast<size_t>(std::clamp(length, 0, size - start)));
    }
    // The bytes where the store keeps them in one piece, valid until the
    // next change; empty when it does not (then Text() copies them).
    virtual std::string_view ContiguousBytes() { return {}; }
    // The store's own index of lines, ending where the memo's do; nullptr
    // when it keeps none (the memo then finds the lines in Text()).
    virtual MemoLineStates* Lines() { return nullptr; }
    // A fresh text: no undo history, unmodified, caret at the start.
    virtual void Load(const std::string& bytes) = 0;
    // Replaces a range as one edit (one undo step unless a group is open);
    // the caret goes after the new bytes.
    virtual void Replace(int start, int length, const std::string& bytes) = 0;

    virtual int SelStart() const = 0;
    virtual int SelLength() const = 0;
    virtual void SetSelection(int start, int length) = 0;

    // Edits between the two calls undo as one step; groups may nest.
    virtual void BeginUndoGroup() = 0;
    virtual void EndUndoGroup() = 0;
    virtual bool CanUndo() const = 0;
    virtual void Undo() = 0;
    virtual bool CanRedo() const = 0;
    virtual void Redo() = 0;
    // Whether the text differs from the save point of its undo history.
    virtual bool Modified() const = 0;
    virtual void SetSavePoint() = 0;

    virtual void AddRangeMarker(int start, int length, int style) = 0;
    virtual void ClearRangeMarkers() = 0;

    virtual void ShowLook(const MemoLook& look) = 0;

    // Called after every change of the text, the user's typing included.
    virtual void SetChangeListener(std::function<void()> listener) = 0;
};

}  // namespace vessaro
