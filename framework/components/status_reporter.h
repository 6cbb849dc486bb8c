#pragma once
// The progress and status sink of every long operation; the main window's
// status bar and the build's progress window implement it.

#include <string>

#include "foundation/base/guid.h"
#include "foundation/base/object.h"

namespace vessaro {

class IQ4XStatusReporter : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::Parse("{527F4D63-C603-11D4-990F-0080ADC83DCD}");
    virtual void SetPosition(int position) = 0;
    virtual int GetPosition() = 0;
    virtual void SetMax(int maximum) = 0;
    virtual int GetMax() = 0;
    // An empty text clears the status text; implementations let pending
    // window events run before they return.
    virtual void SetStatusText(const std::string& text) = 0;
    virtual std::string GetStatusText() = 0;
    // True when the reporter wants shortened texts (abbreviated paths).
    virtual bool WantsShortTexts() = 0;
    // Position + 1.
    virtual void StepPosition() = 0;
};

}  // namespace vessaro
