#pragma once
// Brackets a step with enter and leave notes on the trace channel, also when
// the step fails.

#include <string>

#include "foundation/trace.h"

namespace vessaro {

class TqsTraceSection {
public:
    explicit TqsTraceSection(std::string text) : text_(std::move(text)) { TracepaneClient().EnterSection(text_); }
    ~TqsTraceSection() { TracepaneClient().LeaveSection(text_); }
    TqsTraceSection(const TqsTraceSection&) = delete;
    TqsTraceSection& operator=(const TqsTraceSection&) = delete;

private:
    std::string text_;
};

}  // namespace vessaro
