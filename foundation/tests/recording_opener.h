#pragma once
// A document opener for tests: a script in the directory that writes the
// arguments it was started with into a file, so a test sees what a command
// opened. While it is set, the user's cache directory is the directory's
// "cache" too (help pages are written there).

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "foundation/files/processes.h"

namespace vessaro::testing_support {

class RecordingOpener {
public:
    explicit RecordingOpener(const std::string& directory)
        : record_(directory + "/opened.txt"), script_(directory + "/opener.sh") {
        std::ofstream(script_) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << record_ << ".part'\nmv '" << record_
                               << ".part' '" << record_ << "'\n";
        ::chmod(script_.c_str(), 0755);
        SetDocumentOpener(script_);
        if (const char* old = std::getenv("XDG_CACHE_HOME")) savedCache_ = old;
        setenv("XDG_CACHE_HOME", (directory + "/cache").c_str(), 1);
    }
    ~RecordingOpener() {
        SetDocumentOpener("xdg-open");
        if (savedCache_)
            setenv("XDG_CACHE_HOME", savedCache_->c_str(), 1);
        else
            unsetenv("XDG_CACHE_HOME");
    }
    RecordingOpener(const RecordingOpener&) = delete;
    RecordingOpener& operator=(const RecordingOpener&) = delete;

    // What the opener was started with, one argument a line; waits for the
    // record, since the opener runs on its own. Empty when nothing opened.
    std::vector<std::string> Opened() const {
        for (int i = 0; i < 2000 && !std::filesystem::exists(record_); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(record_);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        std::filesystem::remove(record_);
        return lines;
    }
    bool OpenedAnything() const { return std::filesystem::exists(record_); }

private:
    std::string record_;
    std::string script_;
    std::optional<std::string> savedCache_;
};

}  // namespace vessaro::testing_support
