// The writer thread of the parsed-unit cache's stores and its kept failure.

#include "sourceanalysis/units/units_stored_beside.h"

#include <utility>

namespace vessaro {

// Queues stores on one worker and keeps the first exception, which makes later stores return unrun
// until TakeFailure or RaiseFailure collects it on the caller's thread.
void UnitsStoredBeside::Post(std::function<void()> store) {
    worker_.Post([this, store = std::move(store)] {
        {
            const std::lock_guard lock(mutex_);
            if (failure_) return;
        }
        try {
            store();
        } catch (...) {
            const std::lock_guard lock(mutex_);
            failure_ = std::current_exception();
        }
    });
}

void UnitsStoredBeside::Wait() { worker_.Wait(); }

std::exception_ptr UnitsStoredBeside::TakeFailure() {
    Wait();
    const std::lock_guard lock(mutex_);
    // Clearing failure_ reports it once and also lets stores posted afterwards run again.
    return std::exchange(failure_, nullptr);
}

void UnitsStoredBeside::RaiseFailure() {
    if (std::exception_ptr failure = TakeFailure()) std::rethrow_exception(failure);
}

}  // namespace vessaro
