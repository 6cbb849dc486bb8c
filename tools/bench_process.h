#pragma once
// A benchmark's child process: run from an argument vector with its output
// appended to a log file, timed as a whole, with its peak memory.

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace vessaro::bench {

struct Process {
    int exitCode = -1;
    double seconds = 0;
    // The peak resident memory of the process, or of a program it ran and
    // waited for when that one's was larger (ru_maxrss of wait4).
    long peakKilobytes = 0;
};

// Runs the program with its output into the log file and the environment
// given; the time is the wall-clock time of the whole run. What earlier runs
// wrote goes to the disk first: one run's thousands of pages written back
// while the next one runs would slow that one down.
inline Process Run(const std::vector<std::string>& args, const std::string& logFile, const std::vector<std::string>& env) {
    ::sync();
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& entry : env) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    Process result;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
        int status = 0;
        struct rusage usage {};
        wait4(pid, &status, 0, &usage);
        result.peakKilobytes = usage.ru_maxrss;
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    posix_spawn_file_actions_destroy(&actions);
    return result;
}

// This process's environment with the settings, caches and data folders
// moved into folders of their own below scratch: the user's own settings
// and caches neither slow nor change the runs.
inline std::vector<std::string> ScratchEnvironment(const std::filesystem::path& scratch) {
    const char* const moved[] = {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"};
    std::vector<std::string> env;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        bool kept = true;
        for (const char* name : moved) kept = kept && !text.starts_with(std::string(name) + "=");
        if (kept) env.push_back(text);
    }
    for (const char* name : moved) {
        const std::filesystem::path dir = scratch / "xdg" / name;
        std::filesystem::create_directories(dir);
        env.push_back(std::string(name) + "=" + dir.string());
    }
    return env;
}

}  // namespace vessaro::bench
