#pragma once
// The parsed-unit cache's stores written on a thread of their own, in the
// order handed over, while the parse goes on: the inserts and the commits of
// a cold build then cost the parse's thread nothing. A failure is kept and
// raised on the caller's thread when it next looks.

#include <exception>
#include <functional>
#include <mutex>

#include "foundation/base/serial_worker.h"

namespace vessaro {

class UnitsStoredBeside {
public:
    UnitsStoredBeside() = default;
    // Waits for every store handed over.
    ~UnitsStoredBeside() = default;
    UnitsStoredBeside(const UnitsStoredBeside&) = delete;
    UnitsStoredBeside& operator=(const UnitsStoredBeside&) = delete;

    // Runs store after those handed over before (here when no thread can be
    // had). Once one has failed, those after it are dropped.
    void Post(std::function<void()> store);
    // Until every store handed over has run.
    void Wait();
    // Waits, then gives the failure kept, once; none when every store ran.
    std::exception_ptr TakeFailure();
    // Waits, then raises the failure kept, once.
    void RaiseFailure();

private:
    std::mutex mutex_;
    std::exception_ptr failure_;
    // Declared last: its thread ends before what its stores use goes.
    SerialWorker worker_;
};

}  // namespace vessaro
