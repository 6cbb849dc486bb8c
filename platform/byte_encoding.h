#pragma once
// Converting text between UTF-8 and a dictionary's byte encoding through
// iconv.

#include <optional>
#include <string>

namespace vessaro {

class ByteEncoding {
public:
    // An encoding name as dictionaries write it ("UTF-8", "ISO8859-1",
    // "microsoft-cp1251"); an unknown one converts nothing (UTF-8).
    explicit ByteEncoding(const std::string& name);
    bool IsUTF8() const { return utf8_; }
    // nullopt when the text has a character the encoding cannot hold.
    std::optional<std::string> FromUTF8(const std::string& text) const;
    // Bytes the encoding does not know are left out.
    std::string ToUTF8(const std::string& text) const;

private:
    std::string name_;
    bool utf8_ = true;
};

}  // namespace vessaro
