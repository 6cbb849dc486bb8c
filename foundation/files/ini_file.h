#pragma once
// The program's own INI-file reader and writer, used to update help project
// files in place. Unlike a plain key/value reader it keeps every line of the
// file as written: comments, blank lines and lines before the first section
// header are written back unchanged, and only the lines a caller changes are
// rewritten.

#include <string>
#include <string_view>
#include <vector>

#include "foundation/base/object.h"
#include "foundation/base/string_list.h"

namespace vessaro {

class TL1Section : public TObject {
public:
    explicit TL1Section(std::string name = {});

    const std::string& Name() const { return name_; }
    void SetName(std::string name) {
        name_ = std::move(name);
        headerLine_.clear();
    }

    // The raw lines in file order, comments and blank lines included.
    const TStringList& Lines() const { return lines_; }
    // Key and value of every line with content, in the same order.
    const TStringList& Keys() const { return keys_; }
    const TStringList& Values() const { return values_; }
    // The blank lines that closed the section in the file. They are written
    // after the lines, so lines added later stay above them.
    const TStringList& TrailingLines() const { return trailingLines_; }

    // Empties lines, keys and values; the closing blank lines stay.
    void Clear();
    // Appends the raw line; when the content is not blank, also the key (the
    // content before the first "=") and the value (after it), untrimmed.
    void AddLine(const std::string& rawLine, const std::string& content);
    // Raw lines have no key.
    void AddRawLine(const std::string& line);
    void AddRawLines(const TStringList& lines);

    // Keys and values compare ignoring case. GetValues appends the value of
    // every line of the key to list and returns how many.
    int GetValues(std::string_view key, TStringList& list) const;
    bool HasValue(std::string_view key, std::string_view value) const;
    bool HasKey(std::string_view key) const;
    // Removes the first line of the key.
    void DeleteKey(std::string_view key);
    // Replaces the value and the raw line of the first line of the key by
    // key + "=" + value, or appends such a line.
    void WriteValue(const std::string& key, const std::string& value);

private:
    friend class TL1Inifile;

    int IndexOfKey(std::string_view key) const;
    void MoveClosingBlankLinesToTrailer();

    std::string name_;
    // The header as read, written back while the name is unchanged so that a
    // comment behind it survives.
    std::string headerLine_;
    TStringList lines_;
    TStringList keys_;
    TStringList values_;
    // Index in lines_ of each key, parallel to keys_.
    std::vector<int> keyLines_;
    TStringList trailingLines_;
};

class TL1Inifile : public TObject {
public:
    TL1Inifile();
    ~TL1Inifile() override;

    // Replaces the contents by the file's sections. Returns 1 (a success
    // code); raises EFileError naming the file when it cannot be read.
    // Lines before the first section header are kept as they are and
    // written first; they are not looked up as keys.
    int LoadFromFile(const std::string& fileName);
    // Writes the preamble and every section in list order (its header, then
    // its lines) to the loaded file's name, replacing the file. A header is
    // "[" + name + "]", or the line as read while the name is unchanged.
    void SaveToFile();

    const std::string& FileName() const { return fileName_; }
    const TStringList& Preamble() const { return preamble_; }

    // Section names in ANSI upper case, each with its owned TL1Section.
    const TStringList& Sections() const { return sections_; }
    int SectionCount() const { return sections_.Count(); }
    TL1Section* SectionAt(int index) const { return static_cast<TL1Section*>(sections_.Objects(index)); }

    // Look-ups ignore case and find the first section of the name.
    bool SectionExists(std::string_view name) const { return GetSection(name) != nullptr; }
    TL1Section* GetSection(std::string_view name) const;
    // Makes the section current; nullptr when there is none of that name.
    void SelectSection(std::string_view name) { currentSection_ = GetSection(name); }
    TL1Section* CurrentSection() const { return currentSection_; }
    // Takes ownership.
    void AddSection(TL1Section* section);
    // The section of that name, appended empty when there was none.
    TL1Section* EnsureSection(const std::string& name);

private:
    void ClearSections();

    TStringList sections_;
    TL1Section* currentSection_ = nullptr;
    std::string fileName_;
    TStringList preamble_;
    bool byteOrderMark_ = false;
};

}  // namespace vessaro
