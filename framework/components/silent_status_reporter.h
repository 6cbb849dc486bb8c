#pragma once
// A status reporter that shows nothing: it only keeps what it is told, for
// work that needs a reporter where no one watches the progress.

#include <string>

#include "foundation/base/object.h"
#include "framework/components/status_reporter.h"

namespace vessaro {

class TSilentStatusReporter : public TInterfacedObject, public IQ4XStatusReporter {
public:
    void SetPosition(int position) override { position_ = position; }
    int GetPosition() override { return position_; }
    void SetMax(int maximum) override { max_ = maximum; }
    int GetMax() override { return max_; }
    void SetStatusText(const std::string& text) override { text_ = text; }
    std::string GetStatusText() override { return text_; }
    bool WantsShortTexts() override { return false; }
    void StepPosition() override { ++position_; }

private:
    int position_ = 0;
    int max_ = 0;
    std::string text_;
};

}  // namespace vessaro
