#pragma once
// A logger at the detailed level that keeps the developer warnings (the
// traces of skipped pairs), for the diagram tests.

#include <string>
#include <vector>

#include "foundation/logging/logger.h"

namespace vessaro::testing_support {

class DevWarningsLogger : public TqsBaseLogger {
public:
    DevWarningsLogger() { SetLevel(kLogLevelDetailed); }
    void AddEntry(const std::string& text, LogEntryKind kind, LogLevel) override {
        if (kind == LogEntryKind::DevWarning) warnings.push_back(text);
    }
    std::vector<std::string> warnings;
};

}  // namespace vessaro::testing_support
