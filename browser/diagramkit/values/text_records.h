#pragma once
// The kit's text records: an object written as lines of text (numbers in
// decimal, several on one line separated by one blank), read back line by
// line with every number checked.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "browser/diagramkit/values/tagged_values.h"

namespace vessaro {

class TDCTextWriter {
public:
    const std::string& Text() const { return text_; }
    // The line and a line break ("\r\n").
    void WriteLine(std::string_view line);
    // The numbers on one line, separated by one blank.
    void WriteNumbers(const std::vector<std::int32_t>& numbers);

private:
    std::string text_;
};

// Reads lines ended by "\n" or "\r\n"; the last line may lack its break.
// A missing line or a bad number raises EDCValueError naming the line.
class TDCTextReader {
public:
    // The reader keeps a view of the text: it must outlive it.
    explicit TDCTextReader(std::string_view text) : text_(text) {}
    explicit TDCTextReader(std::string&&) = delete;

    bool AtEnd() const { return position_ >= text_.size(); }
    // The number of the line read last (1 for the first).
    std::size_t LineNumber() const { return line_; }
    std::string ReadLine();
    // A line of exactly `count` whole numbers separated by blanks.
    std::vector<std::int32_t> ReadNumbers(std::size_t count);
    std::int32_t ReadNumber() { return ReadNumbers(1)[0]; }

private:
    std::string_view text_;
    std::size_t position_ = 0;
    std::size_t line_ = 0;
};

}  // namespace vessaro
