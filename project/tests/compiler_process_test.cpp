// A compiler the build starts does not outlive the build.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "foundation/tests/scratch_directory.h"
#include "project/compilers/compiler_process.h"

using namespace vessaro;
using vessaro::testing_support::ScratchDirectory;

namespace {

// Waits up to ten seconds for the child to end; its wait status, or nothing
// (the child is then killed and reaped).
std::optional<int> EndOf(pid_t child) {
    for (int i = 0; i < 1000; ++i) {
        int status = 0;
        if (::waitpid(child, &status, WNOHANG) == child) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return std::nullopt;
}

}  // namespace

TEST(CompilerProcess, AKilledBuildTakesItsCompilerWithIt) {
    ScratchDirectory scratch;
    // The compiler, orphaned, is reaped here rather than by init, so that
    // the test sees how it ended.
    ASSERT_EQ(::prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    const pid_t build = ::fork();
    ASSERT_GE(build, 0);
    if (build == 0) {
        try {
            RunCompilerProcess({"sh", "-c", "echo $$ > pid.part && mv pid.part pid && exec sleep 60"}, scratch.Path(),
                               {});
        } catch (...) {
        }
        ::_exit(0);
    }
    std::string pid;
    for (int i = 0; i < 1000 && (pid = scratch.Read("pid")).empty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ::kill(build, SIGKILL);
    ::waitpid(build, nullptr, 0);
    ASSERT_FALSE(pid.empty()) << "the compiler did not start";
    const std::optional<int> status = EndOf(static_cast<pid_t>(std::stol(pid)));
    ::prctl(PR_SET_CHILD_SUBREAPER, 0);
    ASSERT_TRUE(status) << "the compiler outlived the build";
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGKILL);
}
