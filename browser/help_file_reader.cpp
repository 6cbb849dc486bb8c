// Running the help file reader bounded in time, memory and output.

#include "browser/help_file_reader.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "foundation/files/file_names.h"
#include "foundation/files/processes.h"

namespace vessaro {

namespace {

// A descriptor closed with the object.
class Descriptor {
public:
    // Holding -1 means there is nothing to close, as with the reading end when no output is kept.
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }
    void Close() {
        if (fd_ >= 0) ::close(fd_);
        // Forgetting the number keeps the destructor from closing it again after an early Close;
        // by then the system may have given it to another file.
        fd_ = -1;
    }

private:
    int fd_;
};

// %g drops trailing zeros: 60000 ms gives "60 seconds", 1500 ms gives "1.5 seconds"; only exactly
// 1000 ms takes the singular.
std::string SecondsText(std::chrono::milliseconds time) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(time.count()) / 1000.0);
    return std::string(text) + (time == std::chrono::seconds(1) ? " second" : " seconds");
}

// Reads what the pipe holds now into output; false at its end.
bool Drain(int fd, std::string& output) {
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            output.append(buffer, static_cast<size_t>(got));
            // Past the limit it stops reading but still reports the pipe as open; the caller
            // compares the size itself. The output exceeds the limit by at most one buffer.
            if (output.size() > kMaxHelpFileReaderOutput) return true;
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        // The reading end does not block, so EAGAIN only means that the pipe is empty for now. A
        // result of 0 (every writing end closed) or another error counts as the end.
        return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
}

void Reap(pid_t child, int& status) {
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

THelpFileReaderRun RunHelpFileReader(const std::vector<std::string>& arguments, const THelpFileReaderLimits& limits,
                                     IHelpFileReaderWait* wait, const std::string& what, bool keepOutput) {
    THelpFileReaderRun run;
    const std::string name = ExtractFileName(limits.program);
    int ends[2] = {-1, -1};
    if (keepOutput && ::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        run.problem = name + " could not be started: " + std::strerror(errno);
        return run;
    }
    Descriptor reading(ends[0]);
    Descriptor writing(keepOutput ? ends[1] : ::open("/dev/null", O_WRONLY | O_CLOEXEC));
    // The pipe's writing end must block in the child.
    if (keepOutput) ::fcntl(writing.Get(), F_SETFL, 0);
    const Descriptor empty(::open("/dev/null", O_RDONLY | O_CLOEXEC));

    std::vector<std::string> command{limits.program};
    command.insert(command.end(), arguments.begin(), arguments.end());
    // The system holds the child to these two limits; the running time is watched by the loop
    // below.
    TProgramLimits childLimits;
    childLimits.addressSpace = limits.addressSpace;
    childLimits.fileSize = limits.fileSize;
    int startError = 0;
    const pid_t child = StartTiedProgram(command, "", empty.Get(), writing.Get(), startError, childLimits);
    // While this process held its own copy of the writing end, a read would never report the end
    // of the pipe.
    writing.Close();
    if (child < 0) {
        run.problem = name + " could not be started: " + std::strerror(startError);
        return run;
    }

    const auto start = std::chrono::steady_clock::now();
    int status = 0;
    bool ended = false;
    bool open = keepOutput;
    for (;;) {
        // Emptying the pipe in every round keeps the child from blocking on a full one.
        if (open) open = Drain(reading.Get(), run.output);
        // Asked before the time limit and the waiter, so a reader that has just ended counts as
        // ended, not as stopped.
        if (::waitpid(child, &status, WNOHANG) == child) {
            ended = true;
            break;
        }
        if (run.output.size() > kMaxHelpFileReaderOutput) {
            run.problem = name + " wrote more than " + std::to_string(kMaxHelpFileReaderOutput >> 20) +
                          " MB and was stopped";
            break;
        }
        if (std::chrono::steady_clock::now() - start > limits.time) {
            run.problem = name + " ran longer than " + SecondsText(limits.time) + " and was stopped";
            break;
        }
        if (wait && !wait->KeepWaiting(what)) {
            run.cancelled = true;
            run.problem = name + " was stopped";
            break;
        }
        // Output wakes the poll early; otherwise a round takes about 20 ms. A pipe at its end
        // would make poll return at once and the loop spin, so from then on it sleeps instead.
        if (open) {
            pollfd ready{reading.Get(), POLLIN, 0};
            ::poll(&ready, 1, 20);
        } else {
            ::usleep(20000);
        }
    }
    if (!ended) {
        ::kill(child, SIGKILL);
        // SIGKILL cannot be ignored, so this blocking wait is short, and it leaves no zombie
        // behind.
        Reap(child, status);
    } else if (open) {
        // The child may have written between the last Drain and its end; this fetches the rest.
        Drain(reading.Get(), run.output);
    }
    if (wait) wait->Done();
    // A reason set in the loop goes first, since the status of a stopped child would only tell of
    // the SIGKILL sent here.
    if (!run.problem.empty()) return run;
    if (WIFSIGNALED(status))
        run.problem = name + " was ended by the signal " + std::to_string(WTERMSIG(status)) + " (" +
                      strsignal(WTERMSIG(status)) + ")";
    else if (WEXITSTATUS(status) != 0)
        run.problem = name + " failed with the exit code " + std::to_string(WEXITSTATUS(status));
    return run;
}

}  // namespace vessaro
