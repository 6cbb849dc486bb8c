#pragma once
// The per-user registry: a file-backed store of keys with string and integer
// values, standing in for the current user's part of the Windows registry.
//
// Keys are paths of names separated by "\" (a leading or trailing "\" does
// not matter); names of keys and values compare ignoring ASCII case and keep
// the case they were created with. Creating a key creates its parents.
//
// The store lives in one file, by default
// $XDG_CONFIG_HOME/vessaro/registry (or ~/.config/vessaro/registry). Every
// change rewrites the whole file atomically, readable by its user only, under
// a lock file so that writers of several processes do not lose each other's
// changes; every operation first re-reads the file when it changed on disk.
// One store may be used from several threads.
//
// The file is text, one item a line:
//     # comment (the program writes one on top)
//     [Software\Orvikdata\Vessaro\1.0\MainForm]    a key
//     i Left=120                                   an integer value
//     s Caption=Main window                        a string value
// Keys come in order of their paths; values belong to the key above them.
// Bytes below 32, 127 and "%" are written as "%" and two hexadecimal digits,
// and so are "[" and "]" in key paths and "=" in value names; all other
// bytes are written as they are. A line the reader cannot read makes every operation
// raise an Exception naming the file and the line; the file is then left
// alone until someone mends or removes it.

#include <sys/stat.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vessaro {

enum class TqsRegistryValueKind { String, Integer };

struct TqsRegistryValue {
    std::string name;
    TqsRegistryValueKind kind = TqsRegistryValueKind::String;
    std::string text;
    std::int32_t number = 0;
};

class TqsRegistryStore {
public:
    // An empty file name stands for the per-user default, looked up anew for
    // every operation.
    explicit TqsRegistryStore(std::string fileName = {});
    TqsRegistryStore(const TqsRegistryStore&) = delete;
    TqsRegistryStore& operator=(const TqsRegistryStore&) = delete;

    static std::string DefaultFileName();
    std::string FileName() const;
    // The key's path without leading and trailing "\"; nullopt when the key
    // has an empty name inside it.
    static std::optional<std::string> NormalizeKey(std::string_view key);

    // The root (an empty path) always exists. Invalid paths exist nowhere.
    bool KeyExists(std::string_view key);
    // Creates the key and its parents; false for an invalid path.
    bool CreateKey(std::string_view key);
    // Deletes the key with its subkeys; false when it did not exist. The
    // root cannot be deleted.
    bool DeleteKey(std::string_view key);
    // Names of the direct subkeys and of the values, in the store's order.
    std::vector<std::string> SubKeyNames(std::string_view key);
    std::vector<std::string> ValueNames(std::string_view key);

    // A value read while a build runs is told to it as a setting the build
    // read (NoteBuildSetting); looking for a key is not (the values read
    // below it tell), listing names counts as reading the whole file.
    std::optional<TqsRegistryValue> ReadValue(std::string_view key, std::string_view name);
    // A value as text, as a setting is compared: an integer in decimal, ""
    // for none.
    static std::string SettingText(const std::optional<TqsRegistryValue>& value);
    bool ValueExists(std::string_view key, std::string_view name) { return ReadValue(key, name).has_value(); }
    // Writing creates the key when needed; false for an invalid path.
    bool WriteString(std::string_view key, std::string_view name, std::string_view value);
    bool WriteInteger(std::string_view key, std::string_view name, std::int32_t value);
    bool DeleteValue(std::string_view key, std::string_view name);

    // Copies the key's values and subkeys into newKey (created when missing;
    // values of equal names are replaced), then deletes oldKey when asked.
    // False, and nothing done, when oldKey does not exist or newKey is oldKey
    // or lies inside it.
    bool MoveKey(std::string_view oldKey, std::string_view newKey, bool deleteOld);

private:
    struct Key {
        std::string path;
        std::vector<TqsRegistryValue> values;
    };
    using KeyMap = std::map<std::string, Key>;  // by upper-case path

    struct Stamp {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        timespec modified{};
        timespec changed{};
        bool operator==(const Stamp& other) const;
    };

    void Refresh();
    KeyMap Parse(const std::string& text, const std::string& fileName) const;
    std::string Serialize() const;
    // Runs change under the writers' lock on fresh contents and saves when
    // it reports a change.
    template <class Change>
    bool Modify(Change change);
    Key* FindKey(std::string_view normalizedPath);
    Key& EnsureKey(const std::string& normalizedPath);
    bool WriteValue(std::string_view key, TqsRegistryValue value);

    std::mutex mutex_;
    std::string fileName_;
    std::string loadedFile_;
    std::optional<Stamp> loadedStamp_;  // nullopt: nothing loaded or the file was missing
    bool loaded_ = false;
    KeyMap keys_;
};

// The current user's store.
TqsRegistryStore& RegistryStore();

}  // namespace vessaro
