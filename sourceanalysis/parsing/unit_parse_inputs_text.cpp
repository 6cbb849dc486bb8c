// The stored form of what a unit's parse read: a few lines of text.
//
//   Source<TAB><nanoseconds><TAB><size>
//   Settings<TAB><settings text>
//   Defined<TAB><symbol>          or  Undefined<TAB><symbol>
//   Include<TAB><directory><TAB><written name><TAB><file found><TAB><nanoseconds><TAB><size>
//   Asked<TAB><C, I, E or D><TAB><type or name><TAB><property><TAB><answer>
//   Reported<TAB><warnings and errors the parse reported>
//
// The file found, its nanoseconds and size are empty when there were none.

#include "sourceanalysis/parsing/unit_parse_inputs.h"

#include <algorithm>
#include <charconv>

namespace vessaro {

namespace {

constexpr char kField = '\t';
constexpr char kLine = '\n';

// The percent sign is escaped as well, so that Unescaped can tell an escape from a percent sign of
// the text: "a%b" becomes "a%25b". The result holds no tab or line break, which is why
// DecodeParseInputs may split the record before it unescapes the fields.
std::string Escaped(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '%':
                result += "%25";
                break;
            case '\t':
                result += "%09";
                break;
            case '\r':
                result += "%0D";
                break;
            case '\n':
                result += "%0A";
                break;
            default:
                result += c;
        }
    }
    return result;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reverses Escaped, and gives none when a percent sign is not followed by two hex digits. It takes
// any two hex digits, in either case, so it reads more than the four codes Escaped writes.
std::optional<std::string> Unescaped(std::string_view text) {
    std::string result;
    result.reserve(text.size());
    // The runs between escapes are copied whole: a record is read for every
    // unit of every build.
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            // With no further percent sign, find gives npos and min brings it down to the end of
            // the text. The run holds at least the character at i, so escape - 1 cannot fall below
            // i.
            const size_t escape = std::min(text.find('%', i), text.size());
            result.append(text.substr(i, escape - i));
            // The loop's own increment then lands on the percent sign. In "ab%09c" the run "ab"
            // sets i to 1, the next round decodes the tab at 2 and sets i to 4, and the last one
            // starts at "c".
            i = escape - 1;
            continue;
        }
        // Both digits must lie inside the text: "%0" has size 2, so at i = 0 the test 2 >= 2
        // refuses it.
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = HexValue(text[i + 1]);
        const int low = HexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        result += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return result;
}

// Empty pieces are kept, so field positions stay fixed, and even an empty text gives one piece, so
// fields[0] exists in DecodeParseInputs. The pieces are views into the text, which must outlive
// them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return pieces;
        start = end + 1;
    }
}

// The whole text must be one decimal number: "12x", a leading space or plus sign, and a value too
// large for 64 bits give none. A minus sign is accepted, so a caller that needs a range checks it.
std::optional<std::int64_t> NumberOf(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// A stamp written as two numbers, or as two empty fields for none.
std::optional<std::optional<SourceStamp>> StampOf(std::string_view nanoseconds, std::string_view size) {
    // The outer optional says whether the fields are well formed, the inner one whether there is a
    // stamp. With just one field empty, NumberOf refuses that field and the result is malformed.
    if (nanoseconds.empty() && size.empty()) return std::optional<SourceStamp>();
    const std::optional<std::int64_t> time = NumberOf(nanoseconds);
    const std::optional<std::int64_t> bytes = NumberOf(size);
    if (!time || !bytes || *bytes < 0) return std::nullopt;
    return std::optional<SourceStamp>(SourceStamp{*time, *bytes});
}

std::string StampText(const std::optional<SourceStamp>& stamp) {
    // One tab is the separator between two empty fields, so an include line has the same number of
    // fields with or without a stamp.
    if (!stamp) return std::string(1, kField);
    return std::to_string(stamp->nanoseconds) + kField + std::to_string(stamp->size);
}

// Checked before the letter is cast to AskedAcrossUnits::Kind, so no value outside the enumeration
// comes out of a stored record.
bool IsAskedKind(std::string_view text) { return text == "C" || text == "I" || text == "E" || text == "D"; }

// A count written in decimal digits; none for anything else.
std::optional<int> CountOf(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

}  // namespace

// The lists are written in their own order, which decoding keeps. Inputs without a source stamp
// still give a text, but DecodeParseInputs refuses it.
std::string EncodeParseInputs(const UnitParseInputs& inputs) {
    std::string text;
    // The tab is made a string first: a literal plus a char would move the pointer instead of
    // appending.
    if (inputs.source) text += "Source" + std::string(1, kField) + StampText(inputs.source) + kLine;
    text += "Settings" + std::string(1, kField) + Escaped(inputs.settings) + kLine;
    for (const TestedSymbol& symbol : inputs.symbols)
        text += (symbol.defined ? "Defined" : "Undefined") + std::string(1, kField) + Escaped(symbol.name) + kLine;
    for (const IncludeLookup& include : inputs.includes) {
        text += "Include";
        for (const std::string& field : {include.directory, include.written, include.path})
            text += kField + Escaped(field);
        text += kField + StampText(include.stamp) + kLine;
    }
    for (const AskedAcrossUnits& asked : inputs.asked) {
        text += "Asked" + std::string(1, kField) + static_cast<char>(asked.kind);
        for (const std::string* field : {&asked.typeName, &asked.propertyName, &asked.answer})
            text += kField + Escaped(*field);
        text += kLine;
    }
    text += "Reported" + std::string(1, kField) + std::to_string(inputs.reported) + kLine;
    return text;
}

std::optional<UnitParseInputs> DecodeParseInputs(std::string_view text) {
    // A text cut off inside a line is refused here; one cut between lines lacks Reported, which is
    // written last, and fails the final check. The last line break is dropped because Split would
    // otherwise give an empty last line, which no branch accepts.
    if (text.empty() || text.back() != kLine) return std::nullopt;
    text.remove_suffix(1);
    UnitParseInputs inputs;
    bool settingsSeen = false;
    bool reportedSeen = false;
    for (std::string_view line : Split(text, kLine)) {
        const std::vector<std::string_view> fields = Split(line, kField);
        std::vector<std::string> values;
        for (size_t i = 1; i < fields.size(); ++i) {
            std::optional<std::string> value = Unescaped(fields[i]);
            if (!value) return std::nullopt;
            values.push_back(std::move(*value));
        }
        const std::string_view kind = fields[0];
        if (kind == "Source" && values.size() == 2 && !inputs.source) {
            const std::optional<std::optional<SourceStamp>> stamp = StampOf(values[0], values[1]);
            // Two empty fields are a valid stamp for an include that found nothing, but not for
            // the unit's own file.
            if (!stamp || !*stamp) return std::nullopt;
            inputs.source = *stamp;
        } else if (kind == "Settings" && values.size() == 1 && !settingsSeen) {
            inputs.settings = values[0];
            settingsSeen = true;
        } else if ((kind == "Defined" || kind == "Undefined") && values.size() == 1) {
            inputs.symbols.push_back({values[0], kind == "Defined"});
        } else if (kind == "Include" && values.size() == 5) {
            const std::optional<std::optional<SourceStamp>> stamp = StampOf(values[3], values[4]);
            if (!stamp) return std::nullopt;
            inputs.includes.push_back({values[0], values[1], values[2], *stamp});
        } else if (kind == "Asked" && values.size() == 4 && IsAskedKind(values[0])) {
            inputs.asked.push_back(
                {static_cast<AskedAcrossUnits::Kind>(values[0][0]), values[1], values[2], values[3]});
        } else if (kind == "Reported" && values.size() == 1 && !reportedSeen) {
            const std::optional<int> count = CountOf(values[0]);
            if (!count) return std::nullopt;
            inputs.reported = *count;
            reportedSeen = true;
        } else {
            // An unknown word, a wrong number of fields or a second Source, Settings or Reported
            // line refuses the whole record; nothing is skipped.
            return std::nullopt;
        }
    }
    // A record written before the count or the source stamp was kept says
    // nothing of what its parse reported or which file it read: it counts as
    // none of this layout.
    if (!inputs.source || !settingsSeen || !reportedSeen) return std::nullopt;
    return inputs;
}

}  // namespace vessaro
