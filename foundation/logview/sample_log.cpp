// The sample log of the log viewer.

#include "foundation/logview/sample_log.h"

#include "foundation/logging/standard_logger.h"

namespace vessaro {

// The nesting comes from the order of the calls: TaskSucceeded and EndTask act on the innermost
// open task.
void FillSampleLog(TqsStandardLogger& logger) {
    logger.Clear();
    logger.BeginTask("Build \"SampleLib\"");
    logger.BeginTask("Parse units");
    logger.LogHint("Parsed 12 units");
    logger.TaskSucceeded();
    logger.EndTask();
    logger.BeginTask("Write topics");
    logger.LogUserWarning("Topic TShape.Draw has no description");
    logger.LogBug("Link target missing", "TopicWriter");
    // No TaskSucceeded comes before this EndTask, so the task counts as failed.
    logger.EndTask();
    logger.BeginTask("Write contents");
    logger.LogDevWarning("Contents entry written twice");
    logger.EndTask();
    logger.EndTask();
    // The build task is closed by now, so this is a second top-level task.
    logger.BeginTask("Refresh unit docs");
    logger.LogUserWarning("Unit Shapes: 2 undocumented members");
    logger.TaskSucceeded();
    logger.EndTask();
}

}  // namespace vessaro
