#pragma once
// Objects made once for the work threads of a step (a page builder, a
// template engine per thread), each lent to one piece at a time.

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
    void Add(std::unique_ptr<T> object) { idle_.push_back(std::move(object)); }
    // There are as many objects as threads: one is always idle.
    std::unique_ptr<T> Take() {
        const std::lock_guard<std::mutex> lock(mutex_);
        QS_ASSERT(!idle_.empty(), "IdlePool");
        std::unique_ptr<T> object = std::move(idle_.back());
        idle_.pop_back();
        return object;
    }
    void Give(std::unique_ptr<T> object) {
        const std::lock_guard<std::mutex> lock(mutex_);
        idle_.push_back(std::move(object));
    }

private:
    std::mutex mutex_;
    std::vector<std::unique_ptr<T>> idle_;
};

}  // namespace vessaro
