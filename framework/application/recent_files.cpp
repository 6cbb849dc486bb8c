// The recent-file list: its order, its storage in the registry and its
// captions.

#include "framework/application/recent_files.h"

#include <algorithm>
#include <memory>

#include "foundation/base/errors.h"
#include "foundation/base/string_list.h"
#include "foundation/files/file_names.h"
#include "platform/registry.h"

namespace vessaro {

// A maximum of 0 or less becomes 1, so the newest file has a place and the casts to size_t in Add
// get no negative number.
TqsRecentFileList::TqsRecentFileList(std::string key, std::string group, int maximum)
    : key_(std::move(key)), group_(std::move(group)), maximum_(std::max(maximum, 1)) {}

// Backslashes at the key's end go before the join: "\A\MRU\" with group "Projects" gives
// "\A\MRU\Projects".
std::string TqsRecentFileList::StorageKey() const {
    std::string key = key_;
    while (!key.empty() && key.back() == '\\') key.pop_back();
    return key + "\\" + group_;
}

void TqsRecentFileList::Add(const std::string& fileName) {
    if (fileName.empty()) return;
    // Erasing before inserting keeps each name once: adding c to [a, b, c] gives [c, a, b]. Names
    // are compared exactly, so a different spelling of the same path is a separate entry.
    std::erase(files_, fileName);
    files_.insert(files_.begin(), fileName);
    if (files_.size() > static_cast<std::size_t>(maximum_)) files_.resize(static_cast<std::size_t>(maximum_));
    Changed();
}

void TqsRecentFileList::Remove(const std::string& fileName) {
    // A name that is not listed causes neither a save nor a callback.
    if (std::erase(files_, fileName) > 0) Changed();
}

void TqsRecentFileList::Clear() {
    files_.clear();
    Changed();
}

void TqsRecentFileList::RemoveObsolete() {
    // However many files drop out, there is one save and one callback.
    if (std::erase_if(files_, [](const std::string& file) { return !FileExists(file); }) > 0) Changed();
}

void TqsRecentFileList::Load() {
    files_.clear();
    const std::unique_ptr<TL1Registry> registry = OpenRegistryKey(StorageKey(), false);
    if (registry) {
        for (int i = 1; i <= maximum_; ++i) {
            // Missing values and repeats are skipped, so 1=a, 3=a, 4=b loads as [a, b], and the
            // next Save numbers them 1 and 2.
            const std::string fileName = registry->ReadStringDef(std::to_string(i), "");
            if (!fileName.empty() && std::find(files_.begin(), files_.end(), fileName) == files_.end())
                files_.push_back(fileName);
        }
    }
    // Calls the listener directly instead of through Changed, which would write back what was just
    // read.
    if (onChange_) onChange_();
}

void TqsRecentFileList::Save() const {
    const std::unique_ptr<TL1Registry> registry = OpenRegistryKey(StorageKey(), true);
    if (!registry) return;
    // Entries beyond the list (a longer list of an older run) go too.
    TStringList names;
    registry->GetValueNames(names);
    for (int i = 0; i < names.Count(); ++i) {
        const std::string name = names.Strings(i);
        const bool number = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; });
        // The length is tested first, so std::stoi sees at most three digits and cannot overflow.
        // With five files "6" and "1000" are deleted, while "3" and values whose names are not
        // numbers stay.
        if (number && (name.size() > 3 || std::stoi(name) > static_cast<int>(files_.size())))
            registry->DeleteValue(name);
    }
    for (std::size_t i = 0; i < files_.size(); ++i) registry->WriteString(std::to_string(i + 1), files_[i]);
}

void TqsRecentFileList::MoveOldKeys(const std::vector<std::string>& oldKeys) {
    for (const std::string& old : oldKeys) {
        // The try stands inside the loop, so a key that fails does not keep the later ones from
        // being moved.
        try {
            if (RegistryKeyExists(old)) MoveRegistryKey(old, StorageKey(), true);
        } catch (const Exception&) {
            // An old list that cannot be moved stays where it is.
        }
    }
    Load();
}

void TqsRecentFileList::SetMode(DisplayMode mode) {
    mode_ = mode;
    if (onChange_) onChange_();
}

void TqsRecentFileList::SetCaptionFormatter(std::function<std::string(const std::string&, int)> formatter) {
    formatter_ = std::move(formatter);
    if (onChange_) onChange_();
}

std::string TqsRecentFileList::Caption(int index) const {
    // An index outside the list raises std::out_of_range.
    const std::string& file = files_.at(static_cast<std::size_t>(index));
    switch (mode_) {
        case FullPath:
            return file;
        case FileName:
            return ExtractFileName(file);
        case FileNameWithoutExtension:
            return ExtractFileNameOnly(file);
        case Formatted:
            break;
    }
    if (formatter_) return formatter_(file, index);
    // Reached in mode Formatted without a formatter. The ampersand makes the first digit the
    // menu's access key: index 0 with "/a/b.txt" gives "&1 b.txt".
    return "&" + std::to_string(index + 1) + " " + ExtractFileName(file);
}

void TqsRecentFileList::Changed() {
    // Saved before the callback, so a listener that reads the storage finds the new list.
    if (autoSave_) Save();
    if (onChange_) onChange_();
}

}  // namespace vessaro
