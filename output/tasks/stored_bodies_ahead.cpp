// The units' stored bodies read ahead of their topic files, in file order,
// on a kept thread.

#include "output/tasks/stored_bodies_ahead.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <unordered_map>
#include <utility>

#include "foundation/base/kept_threads.h"
#include "foundation/files/build_file_log.h"
#include "foundation/files/deferred_file_log.h"
#include "foundation/logging/deferred_logger.h"
#include "foundation/logging/logger.h"

namespace vessaro {

struct StoredBodiesAhead::State {
    // One file's bodies and what their read logged and noted.
    struct Slot {
        bool read = false;
        bool taken = false;
        std::string bodies;
        std::exception_ptr failure;
        std::unique_ptr<DeferredLogger> logged;
        DeferredFileLog noted;
    };
    std::vector<int> order;
    Read read;
    int window = 0;
    std::unordered_map<int, size_t> place;  // file -> its place in order
    std::vector<Slot> slots;
    LogLevel level = kLogLevelOff;
    std::string statusText;
    std::mutex mutex;
    std::condition_variable changed;
    size_t furthestTaken = 0;  // one past the furthest place asked for
    size_t readerAt = 0;       // the place the reader reads next
    bool readerDone = false;   // it read every file
    bool stop = false;
    KeptThreadJobs thread;  // last: waited for before the rest goes
};

namespace {

void ReadAll(StoredBodiesAhead::State& state) {
    for (size_t at = 0; at < state.order.size(); ++at) {
        {
            std::unique_lock<std::mutex> lock(state.mutex);
            state.readerAt = at;
            state.changed.notify_all();
            state.changed.wait(lock, [&] {
                return state.stop || at < state.furthestTaken + static_cast<size_t>(state.window);
            });
            if (state.stop) return;
        }
        StoredBodiesAhead::State::Slot& slot = state.slots[at];
        std::unique_ptr<DeferredLogger> logged;
        std::string bodies;
        std::exception_ptr failure;
        // Nothing thrown on this kept thread: a failure, even the logger's
        // own, is the file's, thrown at its Take.
        try {
            logged = std::make_unique<DeferredLogger>(state.level, state.statusText);
            const ThreadLoggerScope logging(*logged);
            const BuildFileLogScope noting(slot.noted);
            bodies = state.read(state.order[at]);
        } catch (...) {
            failure = std::current_exception();
        }
        const std::lock_guard<std::mutex> lock(state.mutex);
        slot.bodies = std::move(bodies);
        slot.failure = failure;
        slot.logged = std::move(logged);
        slot.read = true;
        state.changed.notify_all();
    }
    const std::lock_guard<std::mutex> lock(state.mutex);
    state.readerDone = true;
    state.changed.notify_all();
}

}  // namespace

StoredBodiesAhead::StoredBodiesAhead(std::vector<int> order, Read read, int window)
    : state_(std::make_shared<State>()) {
    State& state = *state_;
    state.order = std::move(order);
    state.read = std::move(read);
    state.window = std::max(window, 1);
    state.slots.resize(state.order.size());
    for (size_t at = 0; at < state.order.size(); ++at) state.place.emplace(state.order[at], at);
    state.level = Logger().GetLevel();
    state.statusText = Logger().GetStatusText();
    if (state.order.empty()) return;
    try {
        state.thread.Start([&state] { ReadAll(state); });
    } catch (const std::system_error&) {
        // No thread: each taker reads its own.
        const std::lock_guard<std::mutex> lock(state.mutex);
        state.stop = true;
    }
}

StoredBodiesAhead::~StoredBodiesAhead() {
    {
        const std::lock_guard<std::mutex> lock(state_->mutex);
        state_->stop = true;
    }
    state_->changed.notify_all();
    state_->thread.Wait();
}

void StoredBodiesAhead::WaitUntilReaderWaits() {
    State& state = *state_;
    std::unique_lock<std::mutex> lock(state.mutex);
    state.changed.wait(lock, [&] {
        return state.stop || state.readerDone ||
               state.readerAt >= state.furthestTaken + static_cast<size_t>(state.window);
    });
}

std::optional<std::string> StoredBodiesAhead::Take(int i) {
    State& state = *state_;
    const auto found = state.place.find(i);
    if (found == state.place.end()) return std::nullopt;
    const size_t at = found->second;
    State::Slot& slot = state.slots[at];
    {
        std::unique_lock<std::mutex> lock(state.mutex);
        if (slot.taken) return std::nullopt;
        slot.taken = true;
        if (at + 1 > state.furthestTaken) {
            state.furthestTaken = at + 1;
            state.changed.notify_all();
        }
        // Not read and not to be: the taker reads it.
        state.changed.wait(lock, [&] { return slot.read || state.stop; });
        if (!slot.read) return std::nullopt;
    }
    if (slot.logged) slot.logged->ReplayInto(Logger());
    slot.noted.ReplayInto(ActiveBuildFileLog());
    if (slot.failure) std::rethrow_exception(slot.failure);
    return std::move(slot.bodies);
}

}  // namespace vessaro
