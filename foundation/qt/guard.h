#pragma once
// The guard every slot and event handler of ours runs through: a silent stop
// (EAbort and what derives from it) shows nothing; any other exception shows
// its text in the error box through the user-interface host. No exception
// leaves a guarded handler.

#include <utility>

namespace vessaro {

// Called inside a catch block: shows the exception being handled as above.
void ShowCurrentException() noexcept;

template <class Handler>
void Guarded(Handler&& handler) noexcept {
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        ShowCurrentException();
    }
}

}  // namespace vessaro
