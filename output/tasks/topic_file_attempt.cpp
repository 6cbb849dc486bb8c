// One generated topic file attempted inside a loop over units.

#include "output/tasks/topic_file_attempt.h"

#include <exception>

#include "foundation/base/errors.h"
#include "foundation/logging/logger.h"

namespace vessaro {

bool AttemptTopicFile(const std::string& source, const std::function<void()>& build) {
    try {
        build();
        return true;
    } catch (const EQSBreak&) {
        throw;
    } catch (const std::exception&) {
        Logger().LogUserWarning("Failed building topic file for: " + source);
        return false;
    }
}

}  // namespace vessaro
