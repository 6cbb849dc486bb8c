#pragma once
// One scroll bar of the tree view: its range, page and position, applied to
// the window's bar at once unless an update is in progress.

#include "editors/treeview/tree_interfaces.h"

namespace vessaro {

class IqsScrollbarWrapper : public virtual IInterface {
public:
    virtual int GetKind() = 0;
    virtual int GetMin() = 0;
    virtual int GetMax() = 0;
    virtual int GetPos() = 0;
    virtual int GetPage() = 0;
    virtual int GetTrackPos() = 0;
    // The page does not cover the range.
    virtual bool IsNeeded() = 0;
    virtual void SetMin(int value) = 0;
    virtual void SetMax(int value) = 0;
    virtual void SetPage(int value) = 0;
    virtual void SetPos(int value) = 0;
    virtual void BeginUpdate() = 0;
    virtual void EndUpdate() = 0;
    // Sets all four and applies them whatever the lock.
    virtual void SetAll(int min, int max, int page, int pos) = 0;
    // The position a scroll request (kScroll* code) asks for; `lineStep` is
    // a line's share of the page in percent.
    virtual int NewPosition(int code, int lineStep) = 0;
};

class TqsScrollbarWrapper : public TInterfacedObject, public IqsScrollbarWrapper {
public:
    // `bar` is kBarHorizontal or kBarVertical; the window may be nil.
    TqsScrollbarWrapper(IqsTreeviewWindow* window, int bar);

    int GetKind() override { return bar_; }
    int GetMin() override { return min_; }
    int GetMax() override { return max_; }
    int GetPos() override { return pos_; }
    int GetPage() override { return page_; }
    int GetTrackPos() override;
    bool IsNeeded() override { return page_ < max_ - min_; }
    void SetMin(int value) override { Set(min_, value); }
    void SetMax(int value) override { Set(max_, value); }
    void SetPage(int value) override { Set(page_, value); }
    void SetPos(int value) override { Set(pos_, value); }
    void BeginUpdate() override { ++lock_; }
    void EndUpdate() override;
    void SetAll(int min, int max, int page, int pos) override;
    int NewPosition(int code, int lineStep) override;

    void SetWindow(IqsTreeviewWindow* window) { window_ = window; }

private:
    void Set(int& field, int value);
    void Apply();

    IqsTreeviewWindow* window_;
    int bar_;
    int min_ = 0;
    int max_ = 100;
    int page_ = 10;
    int pos_ = 0;
    int lock_ = 0;
};

}  // namespace vessaro
