#pragma once
// The log of a batch build on standard error: each user warning as
// "warning: <text>" (also written to the batch log while a batch build
// runs), and, per executed task, the text it failed with, which the batch
// log names beside the task.

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "foundation/logging/logger.h"

namespace vessaro {

class BatchConsoleLogger final : public TqsBaseLogger {
public:
    // terminal: err is a terminal, whose progress line is wiped before a
    // line is written.
    BatchConsoleLogger(std::ostream& err, bool terminal);

    void BeginTaskEx(const std::string& name, int unused1, LogLevel level, int unused2) override;
    TqsLogEntry_Task* EndTask() override;
    void Log(const std::string& text, LogEntryKind kind) override;

    // A line of its own on standard error ("error: ...", ...).
    void WriteLine(const std::string& line);
    // The text the task of that display name failed with; empty when none.
    std::string FailureText(const std::string& displayName) const;

private:
    std::ostream& err_;
    bool terminal_;
    std::vector<std::string> tasks_;
    std::map<std::string, std::string> failures_;
};

}  // namespace vessaro
