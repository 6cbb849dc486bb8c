// Starting, feeding and waiting for an external compiler.

#include "project/compilers/compiler_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "foundation/base/errors.h"
#include "foundation/files/processes.h"

namespace vessaro {

namespace {

// Closes the descriptors it holds on every way out.
struct TPipe {
    int fds[2] = {-1, -1};
    ~TPipe() {
        for (const int fd : fds)
            if (fd >= 0) ::close(fd);
    }
    void CloseWriteEnd() {
        ::close(fds[1]);
        // Marked as closed, or the destructor would close the number again, by then perhaps
        // another file's.
        fds[1] = -1;
    }
};

struct TDescriptor {
    int fd;
    ~TDescriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// SIGTERM (15) gives 128 + 15 = 143; a waitpid that fails for another reason than an interruption
// gives plain 128.
int WaitFor(pid_t pid) {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return 128;
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

}  // namespace

TCompilerRun RunCompilerProcess(const std::vector<std::string>& arguments, const std::string& directory,
                                const std::function<void()>& whileWaiting) {
    QS_ASSERT(!arguments.empty(), "L1HelpCompiler");
    TPipe output;
    if (::pipe2(output.fds, O_CLOEXEC) != 0)
        throw Exception("Could not start " + arguments[0] + ": " + std::strerror(errno));
    // Reading /dev/null reports end of file at once, so a compiler that asks for input doesn't
    // wait for it.
    const TDescriptor empty{::open("/dev/null", O_RDONLY | O_CLOEXEC)};
    if (empty.fd < 0) throw Exception("Could not start " + arguments[0] + ": " + std::strerror(errno));
    // Tied to this thread, which waits for it: a build that is killed takes
    // the compiler with it.
    int error = 0;
    const pid_t pid = StartTiedProgram(arguments, directory, empty.fd, output.fds[1], error);
    if (pid < 0) throw Exception("Could not start " + arguments[0] + ": " + std::strerror(error));
    // The parent's copy must go, or read would not report the end of the output after the program
    // exits.
    output.CloseWriteEnd();

    TCompilerRun run;
    try {
        char buffer[4096];
        for (;;) {
            pollfd readable{output.fds[0], POLLIN, 0};
            // After 100 ms without output the wait ends, so whileWaiting gets its turn even while
            // the compiler is silent.
            const int ready = ::poll(&readable, 1, 100);
            if (ready < 0 && errno != EINTR) break;
            if (ready > 0) {
                const ssize_t got = ::read(output.fds[0], buffer, sizeof buffer);
                if (got < 0 && errno == EINTR) continue;
                // Zero means that every holder of the write end has closed it.
                if (got <= 0) break;
                run.Output.append(buffer, static_cast<std::size_t>(got));
            }
            if (whileWaiting) whileWaiting();
        }
    } catch (...) {
        ::kill(pid, SIGTERM);
        // The ended program is reaped before the exception goes on, so no zombie process is left.
        WaitFor(pid);
        throw;
    }
    run.ExitCode = WaitFor(pid);
    return run;
}

}  // namespace vessaro
