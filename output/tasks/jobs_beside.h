#pragma once
// Writing a file from a job beside a step's thread (the jobs themselves:
// foundation/base/jobs_beside.h).

#include <string>

#include "foundation/base/jobs_beside.h"

namespace vessaro {

// For a job beside that writes file (WriteGeneratedFileAlreadyNoted): the
// write boundary and the build file log, both the calling thread's, judge
// and hear of it here.
void BeforeWritingBeside(const std::string& file);

}  // namespace vessaro
