#pragma once
// Where an offset lies in a text, as people name it: the 1-based line and
// column, and the "file:line:column" form of messages that point there.
// CR LF, a lone CR and a lone LF each end one line.

#include <cstdint>
#include <string>
#include <string_view>

namespace vessaro {

struct TextPlace {
    int line = 1;
    int column = 1;
};

// An offset past the end counts as the end of the text.
TextPlace PlaceOfOffset(std::string_view text, std::int32_t offset);

// "file:line:column".
std::string PlaceText(const std::string& fileName, TextPlace place);

}  // namespace vessaro
