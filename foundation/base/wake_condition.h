#pragma once
// A condition that waiting threads are woken by without the waker ever
// waiting itself. std::condition_variable's notify (glibc's) may block the
// notifying thread until threads woken earlier have run again: on a busy
// machine, the thread that hands the pieces of a step out and in stood
// still in notify_one for a good part of the step, while the work threads
// ran out of pieces. Here a notify bumps a counter and wakes a sleeper on
// it, nothing more.

#include <atomic>
#include <climits>
#include <cstdint>
#include <mutex>

#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace vessaro {

class WakeCondition {
public:
    // As std::condition_variable::wait(lock, stop): what stop reads is
    // changed only under lock's mutex, and the notify comes after the change.
    // A waiter sleeps at once (no spinning, no yielding the core to the
    // machine's other work) until a notify after it.
    template <class Stop>
    void wait(std::unique_lock<std::mutex>& lock, Stop stop) {
        while (!stop()) {
            // Read under the mutex: a change made after this one is let go
            // bumps the counter past it, so the sleep below ends at once.
            const std::uint32_t seen = wakes_.load(std::memory_order_acquire);
            sleepers_.fetch_add(1, std::memory_order_seq_cst);
            lock.unlock();
            while (wakes_.load(std::memory_order_seq_cst) == seen)
                ::syscall(SYS_futex, Word(), FUTEX_WAIT_PRIVATE, seen, nullptr, nullptr, 0);
            sleepers_.fetch_sub(1, std::memory_order_relaxed);
            lock.lock();
        }
    }
    void notify_one() { Wake(1); }
    void notify_all() { Wake(INT_MAX); }

private:
    void Wake(int count) {
        wakes_.fetch_add(1, std::memory_order_seq_cst);
        // A waiter counted itself before it read the counter to sleep on.
        if (sleepers_.load(std::memory_order_seq_cst) > 0)
            ::syscall(SYS_futex, Word(), FUTEX_WAKE_PRIVATE, count, nullptr, nullptr, 0);
    }
    std::uint32_t* Word() { return reinterpret_cast<std::uint32_t*>(&wakes_); }

    static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t) &&
                  std::atomic<std::uint32_t>::is_always_lock_free);
    std::atomic<std::uint32_t> wakes_{0};
    std::atomic<int> sleepers_{0};
};

}  // namespace vessaro
