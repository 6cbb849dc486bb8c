// One generated topic file attempted inside a loop over units.

#include "output/tasks/topic_file_attempt.h"

#include <exception>

#include "foundation/base/errors.h"
#include "foundation/logging/logger.h"

namespace vessaro {

namespace {

// The reason on the warning's line: each run of line breaks becomes " ".
std::string OnOneLine(const std::string& text) {
    std::string result;
    bool inBreak = false;
    for (char c : text) {
        const bool lineBreak = c == '\r' || c == '\n';
        if (lineBreak && !inBreak) result += ' ';
        if (!lineBreak) result += c;
        inBreak = lineBreak;
    }
    return result;
}

}  // namespace

std::string TopicFileFailure(const std::string& source, const std::exception& error) {
    const std::string reason = OnOneLine(error.what());
    return "Failed building topic file for: " + source + (reason.empty() ? "" : ": " + reason);
}

bool AttemptTopicFile(const std::string& source, const std::function<void()>& build) {
    try {
        build();
        return true;
    } catch (const EQSBreak&) {
        throw;
    } catch (const std::exception& error) {
        Logger().LogUserWarning(TopicFileFailure(source, error));
        return false;
    }
}

}  // namespace vessaro
