#pragma once
// A build-file log that keeps the notes of work done on another thread, to
// tell them to the build's log later, in their order.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/files/build_file_log.h"

namespace vessaro {

class DeferredFileLog final : public BuildFileLog {
public:
    void Note(BuildFileUse use, std::string_view path) override { notes_.emplace_back(use, std::string(path)); }
    bool Empty() const { return notes_.empty(); }
    const std::vector<std::pair<BuildFileUse, std::string>>& Notes() const { return notes_; }
    // Tells target (nothing when null) every note kept, in order.
    void ReplayInto(BuildFileLog* target) const {
        if (target)
            for (const auto& [use, path] : notes_) target->Note(use, path);
    }

private:
    std::vector<std::pair<BuildFileUse, std::string>> notes_;
};

}  // namespace vessaro
