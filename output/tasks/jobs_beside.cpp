// A file written beside a step's thread, judged and noted on that thread.

#include "output/tasks/jobs_beside.h"

#include "foundation/files/build_file_log.h"
#include "foundation/files/file_names.h"
#include "foundation/files/write_boundary.h"

namespace vessaro {

void BeforeWritingBeside(const std::string& file) {
    const std::string target = NativePath(file);
    CheckFileInsideWriteBoundary(target);
    NoteBuildFile(BuildFileUse::Written, target);
}

}  // namespace vessaro
