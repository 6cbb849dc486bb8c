/*
 * Parses INI text into sections and writes them back line by line. Each section holds its raw
 * lines and, beside them, lists of keys and values with the index of the line each came from.
 * Look-ups use the key lists, while SaveToFile writes only the raw lines, so an edit must change
 * both.
 */
#include "foundation/files/ini_file.h"

#include "foundation/base/ansi_text.h"
#include "foundation/files/file_io.h"
#include "foundation/base/errors.h"
#include "foundation/files/file_names.h"
#include "foundation/base/strings.h"

namespace vessaro {

namespace {

const char kByteOrderMark[] = "\xEF\xBB\xBF";

void AppendLines(std::string& out, const TStringList& lines) {
    // The last line gets its CR LF too.
    for (const auto& item : lines.Items()) out.append(item.text).append("\r\n");
}

}  // namespace

// ---- TL1Section ----

TL1Section::TL1Section(std::string name) : name_(std::move(name)) {}

void TL1Section::Clear() {
    lines_.Clear();
    keys_.Clear();
    values_.Clear();
    // Emptied together with lines_, since its indexes point there.
    keyLines_.clear();
}

// The new line goes last, so keyLines_ stays in ascending order. Content "a = 1" gives the key "a
// " and the value " 1"; content without "=" becomes a key with an empty value.
void TL1Section::AddLine(const std::string& rawLine, const std::string& content) {
    lines_.Add(rawLine);
    if (IsEmptyTrimmed(content)) return;
    const size_t equals = content.find('=');
    keys_.Add(content.substr(0, equals));
    values_.Add(equals == std::string::npos ? std::string() : content.substr(equals + 1));
    keyLines_.push_back(lines_.Count() - 1);
}

void TL1Section::AddRawLine(const std::string& line) { lines_.Add(line); }

void TL1Section::AddRawLines(const TStringList& lines) {
    for (const auto& item : lines.Items()) lines_.Add(item.text);
}

// A key may stand on several lines; the first one wins, which is why DeleteKey and WriteValue
// touch only that one.
int TL1Section::IndexOfKey(std::string_view key) const {
    for (int i = 0; i < keys_.Count(); ++i)
        if (AnsiSameText(keys_[i], key)) return i;
    return -1;
}

int TL1Section::GetValues(std::string_view key, TStringList& list) const {
    int found = 0;
    for (int i = 0; i < keys_.Count(); ++i) {
        if (!AnsiSameText(keys_[i], key)) continue;
        list.Add(values_[i]);
        ++found;
    }
    return found;
}

// Looks at every line of a repeated key, not just the first.
bool TL1Section::HasValue(std::string_view key, std::string_view value) const {
    for (int i = 0; i < keys_.Count(); ++i)
        if (AnsiSameText(keys_[i], key) && AnsiSameText(values_[i], value)) return true;
    return false;
}

bool TL1Section::HasKey(std::string_view key) const { return IndexOfKey(key) >= 0; }

void TL1Section::DeleteKey(std::string_view key) {
    const int index = IndexOfKey(key);
    if (index < 0) return;
    const int line = keyLines_[static_cast<size_t>(index)];
    lines_.Delete(line);
    keys_.Delete(index);
    values_.Delete(index);
    keyLines_.erase(keyLines_.begin() + index);
    for (int& later : keyLines_)
        if (later > line) --later;
}

void TL1Section::WriteValue(const std::string& key, const std::string& value) {
    const std::string line = key + "=" + value;
    const int index = IndexOfKey(key);
    if (index < 0) {
        AddLine(line, line);
        return;
    }
    values_.SetString(index, value);
    // The line is replaced at its own index, so keyLines_ needs no change.
    lines_.SetString(keyLines_[static_cast<size_t>(index)], line);
}

// Walks back from the end over blank lines, stopping at a comment or at the last key line, so no
// index in keyLines_ is disturbed. For "a=1", "", "; x", "", "" the last two lines move and the
// first three stay.
void TL1Section::MoveClosingBlankLinesToTrailer() {
    const int keyed = keyLines_.empty() ? -1 : keyLines_.back();
    int first = lines_.Count();
    while (first > keyed + 1 && IsEmptyTrimmed(lines_[first - 1])) --first;
    while (lines_.Count() > first) {
        trailingLines_.Add(lines_[first]);
        // Deleting brings the next line to the same index, so first stays put and the order is
        // kept.
        lines_.Delete(first);
    }
}

// ---- TL1Inifile ----

TL1Inifile::TL1Inifile() = default;

TL1Inifile::~TL1Inifile() { ClearSections(); }

void TL1Inifile::ClearSections() {
    // The list holds plain pointers, so the sections are deleted before it is cleared.
    // currentSection_ would otherwise point to a deleted one.
    for (int i = 0; i < sections_.Count(); ++i) delete sections_.Objects(i);
    sections_.Clear();
    currentSection_ = nullptr;
}

int TL1Inifile::LoadFromFile(const std::string& fileName) {
    fileName_ = fileName;
    std::string text = ReadFileBytes(fileName);
    // Remembered so that SaveToFile can put the mark back; it is cut off here so that it does not
    // become part of the first line.
    byteOrderMark_ = text.starts_with(kByteOrderMark);
    if (byteOrderMark_) text.erase(0, 3);

    ClearSections();
    preamble_.Clear();
    TStringList lines;
    lines.SetText(text);

    TL1Section* section = nullptr;
    // A section joins the list only when the next header or the end of the file is reached,
    // because only then is it known which blank lines close it.
    auto closeSection = [&] {
        if (!section) return;
        section->MoveClosingBlankLinesToTrailer();
        AddSection(section);
        section = nullptr;
    };
    for (const auto& item : lines.Items()) {
        const std::string& line = item.text;
        // What follows the first ";" is left out of the content but stays in the raw line: "[MAP]
        // ; note" is recognised as the header [MAP] and headerLine_ keeps the note.
        const std::string content = TrimText(std::string_view(line).substr(0, line.find(';')));
        if (content.size() >= 2 && content.front() == '[' && content.back() == ']') {
            closeSection();
            section = new TL1Section(TrimText(TextBetween(content, '[', ']')));
            section->headerLine_ = line;
        } else if (!section) {
            preamble_.Add(line);
        } else if (content.empty()) {
            // Comments and blank lines stay where they are.
            section->AddRawLine(line);
        } else {
            section->AddLine(line, content);
        }
    }
    closeSection();
    return 1;
}

void TL1Inifile::SaveToFile() {
    std::string out;
    if (byteOrderMark_) out = kByteOrderMark;
    AppendLines(out, preamble_);
    for (int i = 0; i < SectionCount(); ++i) {
        const TL1Section* section = SectionAt(i);
        // Empty for a section made by EnsureSection or renamed by SetName; the header is then
        // built from the name.
        if (section->headerLine_.empty())
            out.append("[").append(section->Name()).append("]");
        else
            out.append(section->headerLine_);
        out.append("\r\n");
        AppendLines(out, section->Lines());
        AppendLines(out, section->TrailingLines());
    }
    WriteFileAtomically(fileName_, out);
}

TL1Section* TL1Inifile::GetSection(std::string_view name) const {
    // AddSection stores the names in upper case, so the name looked for is converted the same way.
    const int index = sections_.IndexOf(AnsiUpperCase(name));
    return index < 0 ? nullptr : SectionAt(index);
}

void TL1Inifile::AddSection(TL1Section* section) { sections_.Add(AnsiUpperCase(section->Name()), section); }

TL1Section* TL1Inifile::EnsureSection(const std::string& name) {
    if (TL1Section* existing = GetSection(name)) return existing;
    auto* section = new TL1Section(name);
    AddSection(section);
    return section;
}

}  // namespace vessaro
