#include "foundation/files/processes.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "foundation/base/command_line.h"
#include "foundation/base/errors.h"
#include "foundation/base/strings.h"
#include "foundation/files/build_file_log.h"
#include "foundation/files/file_names.h"
#include "foundation/logging/logger.h"

extern char** environ;

namespace vessaro {

namespace {

std::string& OpenerProgram() {
    static std::string program = "xdg-open";
    return program;
}

std::string& StarterProgram() {
    static std::string program;
    return program;
}

std::vector<char*> ArgumentPointers(std::vector<std::string>& arguments) {
    std::vector<char*> pointers;
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    return pointers;
}

// The executable a program name stands for, searched in PATH when the name
// has no '/'; empty when there is none. noted: the build file log hears of
// the look-up.
std::string FindExecutable(const std::string& program, bool noted = true) {
    if (program.empty()) return {};
    if (program.find('/') != std::string::npos) {
        NoteBuildFile(BuildFileUse::Probed, program);
        return ::access(program.c_str(), X_OK) == 0 ? program : "";
    }
    const std::string candidate = FindInSearchPath(program, ProgramSearchPath());
    if (noted && !candidate.empty()) NoteBuildFile(BuildFileUse::Read, candidate);
    return candidate;
}

// Lowers the child's limit of the resource to value (0: left alone); only
// calls that are safe between fork and exec.
bool Limit(int resource, std::uint64_t value) {
    if (value == 0) return true;
    struct rlimit limit {};
    if (::getrlimit(resource, &limit) != 0) return false;
    // A lower limit the program already has stays.
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < value) value = limit.rlim_max;
    limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(value);
    return ::setrlimit(resource, &limit) == 0;
}

// "scheme:..." with a scheme of two or more characters.
bool LooksLikeUrl(const std::string& file) {
    const size_t colon = file.find(':');
    if (colon == std::string::npos || colon < 2) return false;
    for (size_t i = 0; i < colon; ++i) {
        const char c = file[i];
        const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
        if (!letter && (i == 0 || !(IsDigit(c) || c == '+' || c == '-' || c == '.'))) return false;
    }
    return true;
}

bool WriteErrno(int fd, int error) { return ::write(fd, &error, sizeof error) == sizeof error; }

// Reads the errno a child wrote before its exec failed; 0 when the exec
// closed the pipe.
int ReadErrno(int fd) {
    int error = 0;
    ssize_t got;
    do {
        got = ::read(fd, &error, sizeof error);
    } while (got < 0 && errno == EINTR);
    return got == sizeof error ? error : 0;
}

// Makes fd the child's descriptor target (after fork: async-signal-safe only).
bool PutDescriptor(int fd, int target) {
    if (fd == target) return ::fcntl(fd, F_SETFD, 0) == 0;  // dup2 would keep close-on-exec
    return ::dup2(fd, target) == target;
}

// Starts the program detached: an intermediate child starts it and ends at
// once, so nobody has to wait for the opener and no zombie stays behind.
// Only async-signal-safe calls happen after fork. Returns 0 or the errno of
// the failed start.
int StartDetached(const std::string& executable, std::vector<std::string> arguments, const std::string& directory) {
    std::vector<char*> argv = ArgumentPointers(arguments);
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return errno;

    const pid_t child = ::fork();
    if (child < 0) {
        const int error = errno;
        ::close(report[0]);
        ::close(report[1]);
        return error;
    }
    if (child == 0) {
        ::close(report[0]);
        const pid_t grandchild = ::fork();
        if (grandchild < 0) {
            WriteErrno(report[1], errno);
            ::_exit(1);
        }
        if (grandchild == 0) {
            if (!directory.empty() && ::chdir(directory.c_str()) != 0) {
                WriteErrno(report[1], errno);
                ::_exit(127);
            }
            ::execve(executable.c_str(), argv.data(), environ);
            WriteErrno(report[1], errno);
            ::_exit(127);
        }
        ::_exit(0);
    }

    ::close(report[1]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    const int error = ReadErrno(report[0]);
    ::close(report[0]);
    return error;
}

}  // namespace

void SetDocumentOpener(const std::string& program) { OpenerProgram() = program; }

const std::string& DocumentOpener() { return OpenerProgram(); }

int ExecuteShellCommand(const std::string& file, const std::string& parameters, const std::string& directory,
                        int /*showCommand*/) {
    const std::string task = "ShellExecute: " + file + " Params: " + parameters;
    Logger().BeginTask(task, 0);
    try {
        const std::string workingDirectory = IsEmptyTrimmed(directory) ? std::string() : NativePath(directory);
        const bool url = LooksLikeUrl(file);
        const std::string target = url ? file : NativePath(file);

        int error = 0;
        if (!url) {
            const std::string seen = workingDirectory.empty() || target.starts_with('/')
                                         ? target
                                         : JoinPath(workingDirectory, target);
            struct stat status {};
            if (target.empty() || ::stat(seen.c_str(), &status) != 0) error = ENOENT;
        }
        const std::string executable = FindExecutable(OpenerProgram());
        if (!error && executable.empty()) error = ENOENT;
        if (!error) {
            std::vector<std::string> arguments = {OpenerProgram(), target};
            if (!parameters.empty())
                for (std::string& parameter : SplitCommandLine(parameters)) arguments.push_back(std::move(parameter));
            error = StartDetached(executable, std::move(arguments), workingDirectory);
        }
        if (error) throw Exception(task + " failed." + "\r\n\r\n" + std::strerror(error));
        Logger().TaskSucceeded();
    } catch (...) {
        Logger().EndTask();
        throw;
    }
    Logger().EndTask();
    return kShellExecuteStarted;
}

void SetProgramStarter(const std::string& starter) { StarterProgram() = starter; }

const std::string& ProgramStarter() { return StarterProgram(); }

void StartProgram(const std::string& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> argv;
    if (!StarterProgram().empty()) argv.push_back(StarterProgram());
    argv.push_back(program);
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const std::string executable = FindExecutable(argv.front());
    const int error = executable.empty() ? ENOENT : StartDetached(executable, std::move(argv), "");
    if (error) throw Exception("Unable to start the program " + program + ".\r\n\r\n" + std::strerror(error));
}

int RunProcessAndWait(const std::string& program, const std::string& commandLine, int /*showWindowState*/) {
    std::vector<std::string> arguments;
    if (!program.empty()) arguments.push_back(program);
    for (std::string& argument : SplitCommandLine(commandLine)) arguments.push_back(std::move(argument));

    int error = 0;
    const pid_t pid = StartTiedProgram(arguments, "", -1, -1, error);
    if (pid < 0) {
        char code[16];
        std::snprintf(code, sizeof code, "%d", error);
        throw Exception("Failed to execute program " + program + " " + commandLine + ".  Error Code " + code +
                        ".\r\n\r\n" + std::strerror(error));
    }

    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) RaiseUnexpectedError("RunProcessAndWait", std::strerror(errno));
    }
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
}

std::string ProgramSearchPath() {
    const char* path = std::getenv("PATH");
    return path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
}

std::string FindInSearchPath(const std::string& program, const std::string& searchPath,
                             const std::string& currentDirectory) {
    size_t start = 0;
    while (start <= searchPath.size()) {
        size_t end = searchPath.find(':', start);
        if (end == std::string::npos) end = searchPath.size();
        std::string directory = end > start ? searchPath.substr(start, end - start) : ".";
        if (!currentDirectory.empty() && directory.front() != '/') directory = JoinPath(currentDirectory, directory);
        const std::string candidate = directory + "/" + program;
        struct stat status {};
        if (::stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
            ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

pid_t StartTiedProgram(const std::vector<std::string>& arguments, const std::string& directory, int input,
                       int output, int& error, const TProgramLimits& limits) {
    error = ENOENT;
    if (arguments.empty() || arguments.front().empty()) return -1;
    // A name with a '/' is run as it is, so that its exec tells why it fails.
    // The look-up is not told to the build file log, as a spawn's never was:
    // a program in PATH is often a symbolic link, which would not stat the
    // same when a build record is checked.
    const std::string& program = arguments.front();
    const std::string executable =
        program.find('/') != std::string::npos ? program : FindExecutable(program, false);
    if (executable.empty()) return -1;
    std::vector<std::string> copies = arguments;
    std::vector<char*> argv = ArgumentPointers(copies);
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) {
        error = errno;
        return -1;
    }
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child < 0) {
        error = errno;
        ::close(report[0]);
        ::close(report[1]);
        return -1;
    }
    if (child == 0) {
        // Only async-signal-safe calls from here. Killed with the thread that
        // started it; a parent gone before the request took hold is seen
        // through the new parent's id.
        if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent) ::_exit(127);
        if ((input >= 0 && !PutDescriptor(input, STDIN_FILENO)) ||
            (output >= 0 && (!PutDescriptor(output, STDOUT_FILENO) || !PutDescriptor(output, STDERR_FILENO))) ||
            (!directory.empty() && ::chdir(directory.c_str()) != 0) ||
            !Limit(RLIMIT_AS, limits.addressSpace) || !Limit(RLIMIT_FSIZE, limits.fileSize)) {
            WriteErrno(report[1], errno);
            ::_exit(127);
        }
        ::execve(executable.c_str(), argv.data(), environ);
        WriteErrno(report[1], errno);
        ::_exit(127);
    }
    ::close(report[1]);
    error = ReadErrno(report[0]);
    ::close(report[0]);
    if (error == 0) return child;
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return -1;
}

std::string GetFileVersionString(const std::string& /*fileName*/) { return {}; }

int GetDroppedFileNames(const std::vector<std::string>& droppedFiles, bool withDirectory, bool withName,
                        bool withExtension, TStringList* list) {
    QS_ASSERT(list != nullptr, "L1misc");
    list->Clear();
    for (const std::string& file : droppedFiles) {
        std::string entry;
        if (withDirectory && withName && withExtension) {
            entry = file;
        } else {
            if (withDirectory) entry = ExtractFilePath(file);
            if (withName) entry = JoinPath(entry, ExtractFileNameOnly(file));
            const std::string extension = ExtractFileExtWithoutDot(file);
            if (withExtension && !extension.empty()) entry += "." + extension;
        }
        list->Add(std::move(entry));
    }
    return static_cast<int>(droppedFiles.size());
}

}  // namespace vessaro
