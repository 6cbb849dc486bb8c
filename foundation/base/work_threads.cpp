// The thread count of the build's parallel steps and the runner that hands
// the pieces' results over in order.

#include "foundation/base/work_threads.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include <sched.h>

#include "foundation/base/huge_page_heap.h"
#include "foundation/base/kept_threads.h"
#include "foundation/base/wake_condition.h"

namespace vessaro {

namespace {

std::atomic<int> chosenCount{0};
thread_local bool onWorkThread = false;

// What the calling thread and the started ones share.
struct Pieces {
    explicit Pieces(int count) : done(count, 0), errors(count) {}
    std::mutex mutex;
    WakeCondition pieceDone;   // the caller waits for the next piece
    WakeCondition roomToWork;  // threads wait for room or the end
    int next = 0;       // the next piece to start
    int finished = 0;   // pieces finished by the caller
    int awaited = -1;   // the piece the caller waits for, -1 when it does not
    int roomWaiters = 0;  // threads waiting for room
    bool stop = false;  // no piece is started any more
    std::vector<char> done;
    std::vector<std::exception_ptr> errors;
};

// Ends the threads' work and waits for them on every way out of the caller.
struct StopAndWait {
    Pieces& pieces;
    KeptThreadJobs& jobs;
    ~StopAndWait() {
        {
            const std::lock_guard<std::mutex> lock(pieces.mutex);
            pieces.stop = true;
        }
        pieces.roomToWork.notify_all();
        jobs.Wait();
    }
};

}  // namespace

int WorkThreadCountFromText(const char* text) {
    if (!text || !*text) return 0;
    int value = 0;
    const char* end = text + std::strlen(text);
    const auto [at, error] = std::from_chars(text, end, value);
    return error == std::errc() && at == end && value >= 1 ? value : 0;
}

int WorkThreadCountForMachine(int usableCores, int onlineCores, int busyCores) {
    const int usable = std::max(1, usableCores);
    const int free = std::max(onlineCores, usable) - std::max(0, busyCores);
    return std::clamp(free, 1, usable);
}

int BusyCoresFromLoadText(const char* text) {
    if (!text) return 0;
    double load = 0;
    int running = 0;
    int threads = 0;
    // "0.52 0.58 0.59 3/812 12345": the 1-, 5- and 15-minute loads, the
    // runnable and all scheduling entities, the last process id.
    if (std::sscanf(text, "%lf %*f %*f %d/%d", &load, &running, &threads) != 3 || load < 0 || running < 1)
        return 0;
    return std::min(static_cast<int>(load), running - 1);
}

namespace {

// The machine's count, judged once: a build's steps all use the same.
int MachineWorkThreadCount() {
    static const int count = [] {
        const int online = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
        int usable = online;
        cpu_set_t cores;
        CPU_ZERO(&cores);
        if (sched_getaffinity(0, sizeof cores, &cores) == 0) usable = std::max(1, CPU_COUNT(&cores));
        int busy = 0;
        if (std::FILE* file = std::fopen("/proc/loadavg", "re")) {
            char text[128] = {};
            if (std::fgets(text, sizeof text, file)) busy = BusyCoresFromLoadText(text);
            std::fclose(file);
        }
        return WorkThreadCountForMachine(usable, online, busy);
    }();
    return count;
}

}  // namespace

int WorkThreadCount() {
    if (const int chosen = chosenCount.load()) return chosen;
    if (const int fromEnvironment = WorkThreadCountFromText(std::getenv("VESSARO_THREADS"))) return fromEnvironment;
    return MachineWorkThreadCount();
}

void SetWorkThreadCount(int count) { chosenCount.store(std::max(0, count)); }

bool IsWorkThread() { return onWorkThread; }

void MarkAsWorkThread() { onWorkThread = true; }

void RunInOrder(int count, int threads, const std::function<void(int)>& work,
                const std::function<void(int)>& finish,
                const std::function<std::shared_ptr<void>()>& threadScope, bool onWorkThreads) {
    if (count <= 0) return;
    threads = std::min(threads, count);
    if (threads < 1 || (threads == 1 && !onWorkThreads)) {
        for (int i = 0; i < count; ++i) {
            work(i);
            finish(i);
        }
        return;
    }
    // Pieces made ahead of the caller wait with what they left; a bound
    // keeps that to a few per thread.
    const int ahead = 4 * threads;
    Pieces pieces(count);
    auto run = [&] {
        MarkAsWorkThread();
        std::shared_ptr<void> scope;
        std::exception_ptr scopeFailure;
        try {
            if (threadScope) scope = threadScope();
        } catch (...) {
            scopeFailure = std::current_exception();
        }
        for (;;) {
            int i = 0;
            {
                std::unique_lock<std::mutex> lock(pieces.mutex);
                const auto mayGoOn = [&] {
                    return pieces.stop || pieces.next >= count || pieces.next < pieces.finished + ahead;
                };
                if (!mayGoOn()) {
                    ++pieces.roomWaiters;
                    pieces.roomToWork.wait(lock, mayGoOn);
                    --pieces.roomWaiters;
                }
                if (pieces.stop || pieces.next >= count) break;
                i = pieces.next++;
            }
            std::exception_ptr failure = scopeFailure;
            if (!failure) {
                // A piece may have filled the heap its arena had.
                KeepHeapOnHugePages();
                try {
                    work(i);
                } catch (...) {
                    failure = std::current_exception();
                }
            }
            bool awaited = false;
            {
                const std::lock_guard<std::mutex> lock(pieces.mutex);
                pieces.done[i] = 1;
                pieces.errors[i] = failure;
                awaited = pieces.awaited == i;
            }
            // Only the caller waits here, and only for its next piece.
            if (awaited) pieces.pieceDone.notify_one();
        }
    };
    KeptThreadJobs jobs;
    std::exception_ptr failure;
    {
        const StopAndWait stopAndWait{pieces, jobs};
        for (int t = 0; t < threads; ++t) jobs.Start(run);
        for (int i = 0; i < count && !failure; ++i) {
            {
                std::unique_lock<std::mutex> lock(pieces.mutex);
                pieces.awaited = i;
                pieces.pieceDone.wait(lock, [&] { return pieces.done[i] != 0; });
                pieces.awaited = -1;
                failure = pieces.errors[i];
            }
            if (failure) break;
            try {
                finish(i);
            } catch (...) {
                failure = std::current_exception();
                break;
            }
            // One piece done makes room for one more. The threads waiting
            // for room are woken together once there is room for each of
            // them: waking one for every piece cost the caller a wake-up
            // (a system call) per piece, while the pieces made ahead still
            // kept it busy.
            bool wake = false;
            {
                const std::lock_guard<std::mutex> lock(pieces.mutex);
                pieces.finished = i + 1;
                wake = pieces.roomWaiters > 0 && pieces.finished + ahead - pieces.next >= pieces.roomWaiters;
            }
            if (wake) pieces.roomToWork.notify_all();
        }
    }
    if (failure) std::rethrow_exception(failure);
}

void ForEachInChunks(int count, const std::function<void(int)>& each) {
    const int threads = WorkThreadCount();
    if (count <= 0) return;
    // A few chunks a thread: the threads that finish first take the rest.
    const int chunks = std::min(count, std::max(1, threads * 4));
    const auto begin = [count, chunks](int chunk) {
        return static_cast<int>(static_cast<long long>(count) * chunk / chunks);
    };
    RunInOrder(
        chunks, threads,
        [&](int chunk) {
            for (int i = begin(chunk); i < begin(chunk + 1); ++i) each(i);
        },
        [](int) {});
}

}  // namespace vessaro
