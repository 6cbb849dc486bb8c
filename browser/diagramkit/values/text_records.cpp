// Writing and reading the kit's text records.

#include "browser/diagramkit/values/text_records.h"

#include <charconv>

namespace vessaro {

// Writes lines of text into a growing buffer and reads them back in the same order. ReadLine is
// the one place that moves the reader on and counts lines, and ReadNumbers parses what it returns,
// so errors name the line just read. The records hold no field names, so a reader must ask for
// lines in the order they were written.
void TDCTextWriter::WriteLine(std::string_view line) {
    text_.append(line);
    text_.append("\r\n");
}

// An empty list still writes an empty line, which ReadNumbers(0) accepts.
void TDCTextWriter::WriteNumbers(const std::vector<std::int32_t>& numbers) {
    std::string line;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) line += ' ';
        line += std::to_string(numbers[i]);
    }
    WriteLine(line);
}

std::string TDCTextReader::ReadLine() {
    if (AtEnd())
        throw EDCValueError("Unexpected end of the text record after line " + std::to_string(line_));
    const std::size_t end = text_.find('\n', position_);
    std::string_view line = text_.substr(position_, end == std::string_view::npos ? std::string_view::npos
                                                                                   : end - position_);
    // A break at the very end starts no further line: after "a\r\n" one line has been read and
    // AtEnd is true.
    position_ = end == std::string_view::npos ? text_.size() : end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++line_;
    return std::string(line);
}

std::vector<std::int32_t> TDCTextReader::ReadNumbers(std::size_t count) {
    const std::string line = ReadLine();
    std::vector<std::int32_t> numbers;
    const char* at = line.data();
    const char* end = line.data() + line.size();
    while (at < end) {
        while (at < end && *at == ' ') ++at;
        if (at == end) break;
        std::int32_t value = 0;
        const auto [next, error] = std::from_chars(at, end, value);
        // Refuses a number outside 32 bits as well as one with something stuck to it, such as
        // "12x", where parsing stops at the x.
        if (error != std::errc() || (next < end && *next != ' '))
            throw EDCValueError("Line " + std::to_string(line_) + " of the text record is not a list of numbers: \"" +
                                line + "\"");
        numbers.push_back(value);
        at = next;
    }
    // The exact count is what lets ReadNumber take element 0 without a check.
    if (numbers.size() != count)
        throw EDCValueError("Line " + std::to_string(line_) + " of the text record holds " +
                            std::to_string(numbers.size()) + " numbers where " + std::to_string(count) +
                            " were expected");
    return numbers;
}

}  // namespace vessaro
