#pragma once
// Objects made once for the work threads of a step (a page builder, a
// template engine per thread), each lent to one piece at a time.

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "foundation/base/errors.h"

namespace vessaro {

template <typename T>
class IdlePool {
public:
    IdlePool() = default;
    // Objects made by make, up to `most`, each on the thread that first
    // finds none idle: the threads make theirs at once, rather than the
    // caller one after another before they start.
    IdlePool(std::function<std::unique_ptr<T>()> make, int most) : make_(std::move(make)), most_(most) {}

    // Before the threads start.
    void Add(std::unique_ptr<T> object) {
        idle_.push_back(std::move(object));
        ++made_;
    }
    // Waits while every object is lent and no more may be made (a pool may
    // hold fewer objects than there are threads); with one object for each
    // thread one is always idle. A failure to make one is thrown.
    std::unique_ptr<T> Take() {
        std::unique_lock<std::mutex> lock(mutex_);
        QS_ASSERT(made_ > 0 || make_, "IdlePool");
        given_.wait(lock, [this] { return !idle_.empty() || MayMake(); });
        if (idle_.empty()) {
            ++made_;
            lock.unlock();
            try {
                return make_();
            } catch (...) {
                {
                    const std::lock_guard<std::mutex> relock(mutex_);
                    --made_;
                }
                given_.notify_one();
                throw;
            }
        }
        std::unique_ptr<T> object = std::move(idle_.back());
        idle_.pop_back();
        return object;
    }
    void Give(std::unique_ptr<T> object) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            idle_.push_back(std::move(object));
        }
        given_.notify_one();
    }

private:
    bool MayMake() const { return make_ && made_ < most_; }

    std::function<std::unique_ptr<T>()> make_;
    int most_ = 0;
    std::mutex mutex_;
    std::condition_variable given_;
    std::vector<std::unique_ptr<T>> idle_;
    int made_ = 0;
};

}  // namespace vessaro
