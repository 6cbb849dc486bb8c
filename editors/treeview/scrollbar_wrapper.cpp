// The tree view's scroll-bar wrapper.

#include "editors/treeview/scrollbar_wrapper.h"

#include <algorithm>

namespace vessaro {

namespace {
// Keeps one scroll bar's range, page and position and pushes them to the tree window. Single-field
// changes go through Set, which skips equal values and waits while the update lock is held.
// NewPosition only computes where a scroll code leads; it does not store the result.
const char* const kUnit = "scrollbar_wrapper";
}

TqsScrollbarWrapper::TqsScrollbarWrapper(IqsTreeviewWindow* window, int bar) : window_(window), bar_(bar) {
    QS_ASSERT(bar == kBarHorizontal || bar == kBarVertical, kUnit);
}

int TqsScrollbarWrapper::GetTrackPos() { return window_ ? window_->ScrollbarTrackPos(bar_) : pos_; }

void TqsScrollbarWrapper::EndUpdate() {
    // Just the outermost EndUpdate applies the values, and a surplus call does nothing.
    if (lock_ > 0 && --lock_ == 0) Apply();
}

// Applies once for all four values, even while the lock is held.
void TqsScrollbarWrapper::SetAll(int min, int max, int page, int pos) {
    min_ = min;
    max_ = max;
    page_ = page;
    pos_ = pos;
    Apply();
}

int TqsScrollbarWrapper::NewPosition(int code, int lineStep) {
    switch (code) {
        // lineStep is a percentage of the page: 10 with a page of 50 moves 5, and the division
        // rounds small steps down to 0.
        case kScrollLineUp: return std::max(min_, pos_ - lineStep * page_ / 100);
        case kScrollLineDown: return std::min(max_, pos_ + lineStep * page_ / 100);
        case kScrollPageUp: return std::max(min_, pos_ - page_);
        case kScrollPageDown: return std::min(max_, pos_ + page_);
        case kScrollThumbPosition:
        case kScrollThumbTrack: return GetTrackPos();
        case kScrollTop: return min_;
        // The last full page: range 0 to 100 with page 20 gives 80. A page larger than the range
        // gives min_.
        case kScrollBottom: return std::max(min_, max_ - page_);
        default: return pos_;
    }
}

void TqsScrollbarWrapper::Set(int& field, int value) {
    if (field == value) return;
    field = value;
    if (lock_ == 0) Apply();
}

void TqsScrollbarWrapper::Apply() {
    if (window_) window_->ApplyScrollbar(bar_, min_, max_, page_, pos_);
}

}  // namespace vessaro
