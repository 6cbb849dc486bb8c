// The headless store's edits and undo history.

#include "editors/memo/headless_text_store.h"

#include <algorithm>

namespace vessaro {

// Edits the text by replacing ranges and keeps an undo history beside it. Replace records a step
// and applies it; Undo and Redo move steps between done_ and undone_ and replay them through
// Apply, which notifies the listener after each edit. The modified state is the number of done
// steps compared with the save point.
std::string HeadlessTextStore::Text() const { return editor_.GetText(); }

int HeadlessTextStore::Length() const { return static_cast<int>(editor_.GetText().size()); }

void HeadlessTextStore::Load(const std::string& bytes) {
    editor_.SetText(bytes);
    editor_.SetModified(false);
    editor_.SetSelection(0, 0);
    done_.clear();
    undone_.clear();
    groupHasStep_ = false;
    savePoint_ = 0;
    if (listener_) listener_();
}

void HeadlessTextStore::SetSelection(int start, int length) {
    const int size = Length();
    // With 10 bytes, start 8 and length 5 become 8 and 2.
    start = std::clamp(start, 0, size);
    editor_.SetSelection(start, std::clamp(length, 0, size - start));
}

void HeadlessTextStore::Apply(int start, int length, const std::string& bytes) {
    std::string text = editor_.GetText();
    text.replace(static_cast<size_t>(start), static_cast<size_t>(length), bytes);
    editor_.SetText(text);
    editor_.SetSelection(start + static_cast<int>(bytes.size()), 0);
    if (listener_) listener_();
}

void HeadlessTextStore::Replace(int start, int length, const std::string& bytes) {
    const int size = Length();
    start = std::clamp(start, 0, size);
    length = std::clamp(length, 0, size - start);
    // The removed bytes must be copied before Apply overwrites them.
    Edit edit{start, editor_.GetText().substr(static_cast<size_t>(start), static_cast<size_t>(length)), bytes};
    // Saved at 3 steps and undone to 1, two new edits would reach 3 again and look unmodified; -1
    // can never equal a step count.
    if (savePoint_ > static_cast<int>(done_.size())) savePoint_ = -1;  // the undone steps are gone
    undone_.clear();
    if (groupDepth_ > 0 && groupHasStep_) {
        done_.back().push_back(std::move(edit));
    } else {
        done_.push_back({std::move(edit)});
        groupHasStep_ = groupDepth_ > 0;
    }
    Apply(start, length, bytes);
}

void HeadlessTextStore::EndUndoGroup() {
    // Only the outermost end closes the group, and a surplus call does nothing.
    if (groupDepth_ > 0 && --groupDepth_ == 0) groupHasStep_ = false;
}

void HeadlessTextStore::Undo() {
    if (done_.empty()) return;
    Step step = std::move(done_.back());
    done_.pop_back();
    // The group's step may have just left done_, so a further edit must start a new one.
    groupHasStep_ = false;
    // Backwards, because each start counts in the text as the edits before it left it.
    for (auto edit = step.rbegin(); edit != step.rend(); ++edit) {
        Apply(edit->start, static_cast<int>(edit->inserted.size()), edit->removed);
        editor_.SetSelection(edit->start, static_cast<int>(edit->removed.size()));
    }
    undone_.push_back(std::move(step));
}

void HeadlessTextStore::Redo() {
    if (undone_.empty()) return;
    Step step = std::move(undone_.back());
    undone_.pop_back();
    // The step counts as done before its edits notify, so that a listener
    // reading the modified flag sees it.
    done_.push_back(std::move(step));
    for (const Edit& edit : done_.back()) Apply(edit.start, static_cast<int>(edit.removed.size()), edit.inserted);
}

}  // namespace vessaro
