#pragma once
// Brackets a step with enter and leave notes on the trace channel, also when
// the step fails.

#include <string>

#include "foundation/logging/trace.h"

namespace vessaro {

class TraceSection {
public:
    explicit TraceSection(std::string text) : text_(std::move(text)) { TracepaneClient().EnterSection(text_); }
    ~TraceSection() { TracepaneClient().LeaveSection(text_); }
    TraceSection(const TraceSection&) = delete;
    TraceSection& operator=(const TraceSection&) = delete;

private:
    std::string text_;
};

}  // namespace vessaro
