#pragma once
// The best of a benchmark's runs of one kind: the fastest run that
// succeeded, with its peak memory and what it wrote; failed runs are counted,
// never timed (a build that stopped early says nothing of the build's speed).

#include <cstdio>
#include <string>

#include "tools/bench_process.h"

namespace vessaro::bench {

struct Best {
    Process process;
    long pages = 0;
    int runs = 0;
    int failures = 0;
    int failedExit = 0;
    bool Succeeded() const { return runs > failures; }
    void Offer(const Process& run, long written) {
        ++runs;
        if (run.exitCode != 0) {
            ++failures;
            failedExit = run.exitCode;
            return;
        }
        if (runs - failures == 1 || run.seconds < process.seconds) {
            process = run;
            pages = written;
        }
    }
    double Megabytes() const { return process.peakKilobytes / 1024.0; }
    // "12.345 s", with the failed runs beside; "failed (exit N)" when no run
    // succeeded.
    std::string Text() const {
        char text[96];
        if (!Succeeded()) {
            std::snprintf(text, sizeof text, "failed (exit %d)", failedExit);
        } else if (failures > 0) {
            std::snprintf(text, sizeof text, "%8.3f s (%d of %d runs failed, exit %d)", process.seconds, failures,
                          runs, failedExit);
        } else {
            std::snprintf(text, sizeof text, "%8.3f s", process.seconds);
        }
        return text;
    }
    // "12.345 s, 512 MB peak", or Text() when no run succeeded or the time
    // was given rather than measured (no peak known).
    std::string TextWithPeak() const {
        if (!Succeeded() || process.peakKilobytes == 0) return Text();
        char peak[48];
        std::snprintf(peak, sizeof peak, ", %6.0f MB peak", Megabytes());
        return Text() + peak;
    }
};

}  // namespace vessaro::bench
