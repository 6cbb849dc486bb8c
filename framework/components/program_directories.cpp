/*
 * Finds the running program's file and builds the directories for its resources, user data and
 * cache. The program file is sought through the /proc link first and by the name the program was
 * started with after that, and the result is kept for the life of the process. The XDG directories
 * are worked out anew from the environment at each call, and are only named here, not created.
 */
#include "framework/components/program_directories.h"

#include <errno.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "foundation/base/errors.h"
#include "foundation/files/file_names.h"
#include "foundation/files/processes.h"

namespace vessaro {

namespace {

// An empty HOME counts as unset. The user database is asked next, and "/tmp" serves when it has no
// entry for the user.
std::string HomeDirectory() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    const passwd* user = ::getpwuid(::getuid());
    return user && user->pw_dir ? user->pw_dir : "/tmp";
}

// A relative or empty XDG variable is ignored, as the XDG rules say.
std::string XdgDirectory(const char* variable, const char* fallbackBelowHome) {
    const char* value = std::getenv(variable);
    // The test for "/" also rejects an empty value, whose first character is the terminator. With
    // "/var/c" the result is "/var/c/vessaro/"; despite its name, AddTrailingBackslash puts a "/"
    // at the end.
    const std::string base = value && value[0] == '/' ? std::string(value) : HomeDirectory() + fallbackBelowHome;
    return AddTrailingBackslash(JoinPath(base, "vessaro"));
}

// The program file a candidate path names, links followed; empty (and why)
// when it names no executable file.
std::string ExecutableAt(const std::filesystem::path& candidate, std::string& why) {
    std::error_code error;
    // canonical needs the path to exist, so a missing file or a dangling link ends up in error
    // instead of raising.
    const std::filesystem::path file = std::filesystem::canonical(candidate, error);
    struct stat status {};
    // A directory can pass the X_OK check too, so a regular file is asked for as well.
    if (error) {
        why = error.message();
    } else if (::stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || ::access(file.c_str(), X_OK) != 0) {
        why = "no executable file";
    } else {
        return file.string();
    }
    return {};
}

// The program file found by the name it was started by; empty (and why)
// when there is none.
std::string FromArgumentZero(const std::string& argumentZero, const std::string& currentDirectory,
                             const std::string& searchPath, std::string& why) {
    if (argumentZero.empty()) {
        why = "the program was started without a name";
        return {};
    }
    // A name with a slash is a path and is never searched in PATH: "bin/tool" started in "/srv"
    // means "/srv/bin/tool".
    if (argumentZero.find('/') != std::string::npos) {
        const std::filesystem::path named(argumentZero);
        const std::filesystem::path candidate =
            named.is_absolute() ? named : std::filesystem::path(currentDirectory) / named;
        std::string problem;
        const std::string file = ExecutableAt(candidate, problem);
        if (file.empty())
            why = "the program's name " + argumentZero + " leads to no program file (" + candidate.string() + ": " +
                  problem + ")";
        return file;
    }
    const std::string found =
        searchPath.empty() ? std::string() : FindInSearchPath(argumentZero, searchPath, currentDirectory);
    std::string ignored;
    if (!found.empty()) return ExecutableAt(found, ignored);
    why = "the program's name " + argumentZero + " is found in no folder of PATH";
    return {};
}

}  // namespace

ProgramFileSearch FindProgramFile(const std::string& exeLink, const std::string& argumentZero,
                                  const std::string& currentDirectory, const std::string& searchPath) {
    std::error_code error;
    const std::filesystem::path linked = std::filesystem::read_symlink(exeLink, error);
    // The link's target is taken as it reads, without the checks of ExecutableAt.
    if (!error) return {linked.string(), {}};
    std::string why;
    std::string file = FromArgumentZero(argumentZero, currentDirectory, searchPath, why);
    if (!file.empty()) return {std::move(file), {}};
    // Both failures go into one message, as either alone would not explain why the program file is
    // unknown.
    return {{}, "The program's folder could not be found: " + exeLink + " cannot be read (" + error.message() +
                    "), and " + why + "."};
}

std::string ProgramFile() {
    // The search runs once, and a failure is kept too: each later call raises the same problem
    // without searching again.
    static const ProgramFileSearch found = [] {
        std::error_code error;
        // The overload with an error code doesn't raise; an unreadable current directory is passed
        // on as an empty text.
        const std::filesystem::path current = std::filesystem::current_path(error);
        const char* path = std::getenv("PATH");
        // The name the program was started by (its argv[0]); the program
        // never changes its current directory, so a relative one still holds.
        return FindProgramFile("/proc/self/exe", program_invocation_name ? program_invocation_name : "",
                               error ? std::string() : current.string(), path ? path : "");
    }();
    if (found.file.empty()) throw Exception(found.problem);
    return found.file;
}

std::string ProgramDirectory() {
    // If ProgramFile raises, the static stays uninitialised, so the next call comes here again and
    // raises again.
    static const std::string directory = ExtractFilePath(ProgramFile());
    return directory;
}

std::string UserDataDirectory() { return XdgDirectory("XDG_DATA_HOME", "/.local/share"); }

std::string UserCacheDirectory() { return XdgDirectory("XDG_CACHE_HOME", "/.cache"); }

}  // namespace vessaro
