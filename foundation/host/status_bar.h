#pragma once
// The status bar that library code writes to: a dummy that shows nothing
// until the main window installs its own bar (and puts the dummy back when it
// goes away).

#include <string>

#include "foundation/base/object.h"

namespace vessaro {

class IqsStatusBar : public virtual IInterface {
public:
    virtual void SetFirstValue(int value) = 0;
    virtual int GetFirstValue() = 0;
    virtual void SetSecondValue(int value) = 0;
    virtual int GetSecondValue() = 0;
    virtual void SetText(const std::string& text) = 0;
    virtual std::string GetText() = 0;
    virtual int Reserved9() = 0;
};

class TqsDummyStatusBar : public TInterfacedObject, public IqsStatusBar {
public:
    void SetFirstValue(int value) override { first_ = value; }
    int GetFirstValue() override { return first_; }
    void SetSecondValue(int value) override { second_ = value; }
    int GetSecondValue() override { return second_; }
    void SetText(const std::string& text) override { text_ = text; }
    std::string GetText() override { return text_; }
    int Reserved9() override { return 0; }

private:
    int first_ = 0;
    int second_ = 0;
    std::string text_;
};

// The bar code writes to, and the dummy kept for restoring it.
IntfPtr<IqsStatusBar>& CurrentStatusBar();
IntfPtr<IqsStatusBar> DummyStatusBar();
void RestoreDummyStatusBar();

}  // namespace vessaro
