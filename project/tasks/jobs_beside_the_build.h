#pragma once
// Jobs a build step leaves running beside the steps after it (writing a
// file the rest of the build does not read, say): the build waits for them
// at its end and fails with the first failure of one, and whoever reads
// what such a job writes waits for them first.

#include <functional>

namespace vessaro {

// Starts job on a kept thread; on the calling thread, done before the
// return, when the build has one work thread or no thread can be had.
void RunBesideTheBuild(std::function<void()> job);

// Until every job started is done; then throws the first failure of one
// (once).
void WaitForJobsBesideTheBuild();

// WaitForJobsBesideTheBuild for a way out that must not throw: a failure is
// dropped.
void WaitForJobsBesideTheBuildQuietly() noexcept;

}  // namespace vessaro
