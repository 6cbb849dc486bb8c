#pragma once
// Objects made once for the work threads of a step (a page builder, a
// template engine per thread), each lent to one piece at a time.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "foundation/base/errors.h"

namespace vessaro {

template <typename T>
class IdlePool {
public:
    // Before the threads start.
    void Add(std::unique_ptr<T> object) {
        idle_.push_back(std::move(object));
        ++made_;
    }
    // Waits while every object is lent (a pool may hold fewer objects than
    // there are threads); with one object made for each thread one is
    // always idle.
    std::unique_ptr<T> Take() {
        std::unique_lock<std::mutex> lock(mutex_);
        QS_ASSERT(made_ > 0, "IdlePool");
        given_.wait(lock, [this] { return !idle_.empty(); });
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

    // Once every object is given back: the objects, for freeing elsewhere.
    std::vector<std::unique_ptr<T>> TakeAll() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return std::move(idle_);
    }

private:
    std::mutex mutex_;
    std::condition_variable given_;
    std::vector<std::unique_ptr<T>> idle_;
    int made_ = 0;
};

}  // namespace vessaro
