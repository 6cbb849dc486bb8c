#pragma once
// A task of the log that ends on every way out of its scope, marked
// succeeded only when the work says so.

#include <string>

#include "foundation/logging/logger.h"

namespace vessaro {

class TLogTask {
public:
    explicit TLogTask(const std::string& name) { Logger().BeginTask(name); }
    ~TLogTask() { Logger().EndTask(); }
    TLogTask(const TLogTask&) = delete;
    TLogTask& operator=(const TLogTask&) = delete;
    void Succeeded() { Logger().TaskSucceeded(); }
};

}  // namespace vessaro
