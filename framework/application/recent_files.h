#pragma once
// A list of recently used files, newest first: a file added again moves to
// the top, the oldest drops off beyond the maximum, and the list keeps
// itself in the per-user registry as string values "1" to "N" in the group
// (a subkey) below its key. Its menu captions follow the display mode.

#include <functional>
#include <string>
#include <vector>

namespace vessaro {

class TqsRecentFileList {
public:
    // How an entry's caption shows its file.
    enum DisplayMode { FullPath = 0, FileName = 1, FileNameWithoutExtension = 2, Formatted = 3 };

    // key: e.g. "\Software\...\1.0\MRU Items"; group: e.g. "Projects".
    // The list starts empty: Load reads what is stored.
    TqsRecentFileList(std::string key, std::string group, int maximum);

    const std::vector<std::string>& Files() const { return files_; }
    int Maximum() const { return maximum_; }
    // The registry key that holds the entries: key\group.
    std::string StorageKey() const;

    // Puts the file on top (moving it there when listed), dropping the oldest
    // beyond the maximum.
    void Add(const std::string& fileName);
    void Remove(const std::string& fileName);
    void Clear();
    // Takes off the files that no longer exist.
    void RemoveObsolete();

    // With automatic saving (the default) every change is stored at once.
    bool AutoSave() const { return autoSave_; }
    void SetAutoSave(bool autoSave) { autoSave_ = autoSave; }
    void Load();
    void Save() const;
    // Moves each of the older lists' keys that exists into StorageKey() (the
    // old key goes) and reads the list again; a key that cannot be moved is
    // left where it was.
    void MoveOldKeys(const std::vector<std::string>& oldKeys);

    DisplayMode Mode() const { return mode_; }
    void SetMode(DisplayMode mode);
    // The caption of mode Formatted, from the file and its place (0 on top);
    // without one the caption is "&" + place + 1 + " " + the file's name.
    void SetCaptionFormatter(std::function<std::string(const std::string& fileName, int index)> formatter);
    std::string Caption(int index) const;

    // Called after every change of the list or of its display mode; the
    // menu that shows the list rebuilds itself here.
    void SetOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

private:
    void Changed();

    std::string key_;
    std::string group_;
    int maximum_;
    std::vector<std::string> files_;
    bool autoSave_ = true;
    DisplayMode mode_ = FullPath;
    std::function<std::string(const std::string&, int)> formatter_;
    std::function<void()> onChange_;
};

}  // namespace vessaro
