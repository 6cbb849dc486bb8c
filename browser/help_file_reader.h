#pragma once
// Running chmls (Debian package fp-utils) on a compiled help file that may be
// damaged or hostile: a damaged file can make it run and grow without end,
// so it runs under a time limit and an address-space limit, and whoever
// waits for it (the window, with its Cancel) is asked now and then whether
// to go on.

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace vessaro {

// The program that reads compiled help files.
inline constexpr const char* kHelpFileReader = "chmls";

// The reader and what it may take: the time it may run, the address space
// it may use and the largest file it may write (0: no limit of its own).
struct THelpFileReaderLimits {
    // A path, or a name searched in PATH.
    std::string program = kHelpFileReader;
    std::chrono::milliseconds time{std::chrono::seconds(60)};
    std::uint64_t addressSpace = std::uint64_t{1} << 30;
    std::uint64_t fileSize = 0;
};

// Whoever waits for the reader.
class IHelpFileReaderWait {
public:
    virtual ~IHelpFileReaderWait() = default;
    // Called about every 20 milliseconds while the reader runs, with what it
    // does ("Reading the pages of SampleLib.chm..."); false stops it.
    virtual bool KeepWaiting(const std::string& what) = 0;
    // The reader has ended (or was stopped).
    virtual void Done() = 0;
};

// How a run of the reader ended.
struct THelpFileReaderRun {
    // The waiter said to stop.
    bool cancelled = false;
    // What it wrote to its standard output (when kept).
    std::string output;
    // Why it failed ("chmls ran longer than 60 seconds and was stopped");
    // empty when it ended with exit code 0.
    std::string problem;
};

// The most of the reader's standard output that is kept; a reader that
// writes more is stopped.
inline constexpr std::size_t kMaxHelpFileReaderOutput = 64u << 20;

// Runs the limits' program with the arguments (without the program's name)
// from an argument vector, its standard error discarded, keeping its
// standard output when keepOutput; wait, when set, is asked while it runs.
THelpFileReaderRun RunHelpFileReader(const std::vector<std::string>& arguments, const THelpFileReaderLimits& limits,
                                     IHelpFileReaderWait* wait, const std::string& what, bool keepOutput);

}  // namespace vessaro
