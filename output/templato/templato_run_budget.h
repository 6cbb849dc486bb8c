#pragma once
// The output that template runs on several engines at once may hold
// together: engines running beside each other on the build's threads share
// one, so the text their runs hold in memory stays within one run's limit
// however many threads there are.

#include <atomic>
#include <cstdint>

namespace vessaro {

class TTemplateRunBudget {
public:
    // Counts n more bytes held; false when the runs now hold more than limit.
    bool Take(std::int64_t n, std::int64_t limit) {
        return held_.fetch_add(n, std::memory_order_relaxed) + n <= limit;
    }
    // A run that ended gives back what it took.
    void Give(std::int64_t n) { held_.fetch_sub(n, std::memory_order_relaxed); }

private:
    std::atomic<std::int64_t> held_{0};
};

}  // namespace vessaro
