#pragma once
// Names with one text each, for the lookups of the text generator. Names
// compare ignoring case; the list sorts itself at the first look-up after a
// name was added.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vessaro {

class TL1StringMap {
public:
    // -1 when absent.
    int IndexOf(std::string_view name);
    // Replaces the value of a name present (false), else adds it (true).
    bool SetValue(std::string_view name, std::string_view value);
    // True when found; the value is then FoundValue().
    bool Lookup(std::string_view name);
    const std::string& FoundValue() const { return found_; }
    int Count() const { return static_cast<int>(entries_.size()); }

private:
    void EnsureSorted();

    std::vector<std::pair<std::string, std::string>> entries_;
    bool sorted_ = true;
    std::string found_;
};

}  // namespace vessaro
