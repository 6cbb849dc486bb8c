#pragma once
// A set of the 256 byte values (bit n is character code n).

#include <bitset>
#include <initializer_list>
#include <string_view>

namespace vessaro {

class TCharSet {
public:
    constexpr TCharSet() = default;
    // The characters of the text.
    static TCharSet Of(std::string_view chars) {
        TCharSet set;
        for (char c : chars) set.Include(c);
        return set;
    }
    // The characters first to last, both included.
    static TCharSet Range(unsigned char first, unsigned char last) {
        TCharSet set;
        for (unsigned c = first; c <= last; ++c) set.bits_.set(c);
        return set;
    }

    bool Contains(char c) const { return bits_.test(static_cast<unsigned char>(c)); }
    void Include(char c) { bits_.set(static_cast<unsigned char>(c)); }
    void Exclude(char c) { bits_.reset(static_cast<unsigned char>(c)); }
    bool Empty() const { return bits_.none(); }

    TCharSet operator|(const TCharSet& o) const { return TCharSet(bits_ | o.bits_); }
    TCharSet operator&(const TCharSet& o) const { return TCharSet(bits_ & o.bits_); }
    TCharSet operator-(const TCharSet& o) const { return TCharSet(bits_ & ~o.bits_); }
    bool operator==(const TCharSet& o) const = default;

private:
    explicit TCharSet(std::bitset<256> bits) : bits_(bits) {}
    std::bitset<256> bits_;
};

}  // namespace vessaro
