#pragma once
// A digest of 128 bits over length-prefixed pieces: two 64-bit lanes mixed a
// word at a time, enough that no two outputs a user builds share one. For
// telling whether what a step was made from is what it was, not against
// anyone who chooses the bytes.

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace vessaro {

class Digest128 {
public:
    void Add(std::string_view text) {
        Mix(text.size());
        AddBytes(text);
    }
    void Add(std::int64_t number) { Mix(static_cast<std::uint64_t>(number)); }
    void AddBytes(std::string_view bytes) {
        size_t at = 0;
        for (; at + 8 <= bytes.size(); at += 8) {
            std::uint64_t word;
            std::memcpy(&word, bytes.data() + at, 8);
            Mix(word);
        }
        std::uint64_t last = 0;
        if (at < bytes.size()) std::memcpy(&last, bytes.data() + at, bytes.size() - at);
        Mix(last ^ (static_cast<std::uint64_t>(bytes.size() - at) << 56));
    }
    // 32 lower-case hex digits (each lane's 16, leading zeros written).
    // Every question of every page is answered with one: not through
    // snprintf.
    std::string Text() const {
        std::string text;
        AppendText(text);
        return text;
    }
    // The same digits after what the text holds.
    void AppendText(std::string& text) const {
        const size_t at = text.size();
        text.resize(at + 32);
        PutHex(Final(a_), text.data() + at);
        PutHex(Final(b_), text.data() + at + 16);
    }

private:
    void Mix(std::uint64_t word) {
        a_ = (a_ ^ word) * 0x9e3779b97f4a7c15ull;
        a_ ^= a_ >> 29;
        b_ = (b_ + word) * 0xbf58476d1ce4e5b9ull;
        b_ ^= b_ >> 31;
    }
    static void PutHex(std::uint64_t value, char* at) {
        for (int i = 15; i >= 0; --i, value >>= 4) at[i] = "0123456789abcdef"[value & 15];
    }
    static std::uint64_t Final(std::uint64_t h) {
        h ^= h >> 33;
        h *= 0xff51afd7ed558ccdull;
        h ^= h >> 33;
        h *= 0xc4ceb9fe1a85ec53ull;
        return h ^ (h >> 33);
    }

    std::uint64_t a_ = 0x243f6a8885a308d3ull;
    std::uint64_t b_ = 0x13198a2e03707344ull;
};

}  // namespace vessaro
