/*
 * Keeps a text file of settings and its in-memory copy, keys_, in step. Operations on keys and
 * values take mutex_, normalize the path and look it up by its upper-case form, while the entry
 * keeps the spelling it was created with. Readers call Refresh, which parses the file again when
 * its stamp has changed; writers hand a change to Modify, which locks, refreshes, applies the
 * change and writes out the result of Serialize. Parse and Serialize must agree on the escapes of
 * Encode and Decode. Refresh, Modify, FindKey and EnsureKey do not lock mutex_ themselves, so
 * their callers must hold it.
 */
#include "platform/registry_store.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "foundation/base/ansi_text.h"
#include "foundation/files/build_file_log.h"
#include "foundation/files/file_io.h"
#include "foundation/base/errors.h"
#include "foundation/files/file_names.h"

namespace vessaro {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Control bytes and "%" always; special is what the place needs besides.
std::string Encode(std::string_view text, std::string_view special) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // With a signed char, bytes from 0x80 up would be negative, count as control bytes and
        // give a wrong index into kHexDigits. Unsigned, the bytes of UTF-8 text pass through
        // unchanged.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F || c == '%' || special.find(c) != std::string_view::npos) {
            out += '%';
            out += kHexDigits[u >> 4];
            out += kHexDigits[u & 15];
        } else {
            out += c;
        }
    }
    return out;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Undoes Encode whatever its special was, since an escape for any byte is accepted: "%3D" gives 3
// * 16 + 13 = 61, which is "=". Returns nullopt for a "%" without two hexadecimal digits after it.
std::optional<std::string> Decode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = HexValue(text[i + 1]);
        const int low = HexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

std::string SystemText(int error) { return std::strerror(error); }

// Tries each level from the top. For "/home/u" the first "/" gives an empty path, which is
// skipped, then come "/home" and "/home/u"; levels that exist already answer EEXIST.
void MakeDirectories(const std::string& directory) {
    std::string path;
    size_t start = 0;
    while (start < directory.size()) {
        size_t end = directory.find('/', start);
        if (end == std::string::npos) end = directory.size();
        path = directory.substr(0, end);
        start = end + 1;
        if (path.empty()) continue;
        if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
            throw Exception("Couldn't create the directory " + path + " of the registry store: " + SystemText(errno));
    }
}

// Holds an exclusive lock between processes for its own lifetime. Closing the descriptor releases
// the lock; the file stays on disk, since removing it would let two processes lock different files
// under one name.
class LockFile {
public:
    explicit LockFile(const std::string& name) : fd_(::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        if (fd_ < 0) throw Exception("Couldn't lock the registry store " + name + ": " + SystemText(errno));
        while (::flock(fd_, LOCK_EX) != 0) {
            if (errno == EINTR) continue;
            // The number is saved first because close may change errno. The explicit close is
            // needed because no destructor runs for an object whose constructor throws.
            const int error = errno;
            ::close(fd_);
            throw Exception("Couldn't lock the registry store " + name + ": " + SystemText(error));
        }
    }
    ~LockFile() { ::close(fd_); }
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

private:
    int fd_;
};

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

}  // namespace

// Device and inode reveal a file that was replaced, size and times one that was changed in place.
// The status change time also catches a write after which the modification time was set back.
bool TqsRegistryStore::Stamp::operator==(const Stamp& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           SameTime(modified, other.modified) && SameTime(changed, other.changed);
}

TqsRegistryStore::TqsRegistryStore(std::string fileName) : fileName_(std::move(fileName)) {}

std::string TqsRegistryStore::DefaultFileName() {
    std::string base;
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    if (configHome && configHome[0] == '/') {
        base = configHome;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            const passwd* user = ::getpwuid(::getuid());
            home = user && user->pw_dir ? user->pw_dir : "/tmp";
        }
        base = std::string(home) + "/.config";
    }
    return base + "/vessaro/registry";
}

std::string TqsRegistryStore::FileName() const { return fileName_.empty() ? DefaultFileName() : fileName_; }

// Removes at most one separator from each end, then refuses what still has an empty name: "\A\B\"
// becomes "A\B", but "\\A" gives nullopt. A lone "\" comes out as the empty path, the root. Case
// is kept, so lookups need UpperCase as well.
std::optional<std::string> TqsRegistryStore::NormalizeKey(std::string_view key) {
    if (key.starts_with('\\')) key.remove_prefix(1);
    if (key.ends_with('\\')) key.remove_suffix(1);
    if (key.starts_with('\\') || key.ends_with('\\') || key.find("\\\\") != std::string_view::npos)
        return std::nullopt;
    return std::string(key);
}

namespace {

// Returns the entry for a normalized path, adding it and its missing ancestors; entries already
// there keep their values and spelling. The types are parameters because they are private to
// TqsRegistryStore, and the same code fills both keys_ and the map Parse builds.
template <class KeyMap, class Key>
Key& EnsureKeyIn(KeyMap& keys, const std::string& path) {
    // Parents first, so every key's parent exists.
    size_t separator = path.find('\\');
    while (separator != std::string::npos) {
        const std::string parent = path.substr(0, separator);
        keys.try_emplace(UpperCase(parent), Key{parent, {}});
        separator = path.find('\\', separator + 1);
    }
    return keys.try_emplace(UpperCase(path), Key{path, {}}).first->second;
}

}  // namespace

TqsRegistryStore::Key& TqsRegistryStore::EnsureKey(const std::string& normalizedPath) {
    return EnsureKeyIn<KeyMap, Key>(keys_, normalizedPath);
}

// The root has an entry only once something was stored in it or the file names it. So nullptr for
// the empty path does not mean that the root is missing, and KeyExists tests for that case itself.
TqsRegistryStore::Key* TqsRegistryStore::FindKey(std::string_view normalizedPath) {
    const auto found = keys_.find(UpperCase(normalizedPath));
    return found == keys_.end() ? nullptr : &found->second;
}

// Builds a new map and throws at the first bad line, so keys_ is only ever replaced by a file that
// was read in full. Comments and blank lines are dropped and do not come back at the next write.
TqsRegistryStore::KeyMap TqsRegistryStore::Parse(const std::string& text, const std::string& fileName) const {
    KeyMap keys;
    Key* current = nullptr;
    int lineNumber = 0;
    size_t start = 0;
    // Always throws; the checks below rely on that and use what they have just tested without a
    // further test.
    auto damaged = [&](const std::string& reason) -> void {
        throw Exception("The registry store " + fileName + " is damaged: line " + std::to_string(lineNumber) + " " +
                        reason + ".");
    };
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        start = end + 1;
        ++lineNumber;
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;

        if (line.front() == '[') {
            if (line.size() < 2 || line.back() != ']') damaged("has no closing \"]\"");
            const std::optional<std::string> path = Decode(line.substr(1, line.size() - 2));
            if (!path) damaged("has a bad \"%\" escape");
            const std::optional<std::string> normalized = NormalizeKey(*path);
            // The line must already be in normal form, so "[\A]" counts as damaged although
            // NormalizeKey alone accepts it. "[]" passes and stands for the root.
            if (!normalized || *normalized != *path) damaged("names no valid key");
            current = &EnsureKeyIn<KeyMap, Key>(keys, *normalized);
            continue;
        }

        const bool isString = line.starts_with("s ");
        if (!isString && !line.starts_with("i ")) damaged("is neither a key, a value nor a comment");
        if (!current) damaged("holds a value outside any key");
        line.remove_prefix(2);
        // The first "=" separates, since Encode escapes that sign in names but not in text: name
        // "a=b" with text "c=d" is stored as "s a%3Db=c=d". Splitting must therefore come before
        // decoding.
        const size_t equals = line.find('=');
        if (equals == std::string_view::npos) damaged("has no \"=\"");
        const std::optional<std::string> name = Decode(line.substr(0, equals));
        const std::optional<std::string> data = Decode(line.substr(equals + 1));
        if (!name || !data) damaged("has a bad \"%\" escape");

        TqsRegistryValue value;
        value.name = *name;
        if (isString) {
            value.kind = TqsRegistryValueKind::String;
            value.text = *data;
        } else {
            value.kind = TqsRegistryValueKind::Integer;
            const char* first = data->data();
            const char* last = first + data->size();
            // A number outside the 32-bit range sets error. stop must reach the end, so "12x" is
            // refused rather than read as 12.
            const auto [stop, error] = std::from_chars(first, last, value.number);
            if (data->empty() || error != std::errc() || stop != last) damaged("has no valid integer");
        }
        // Of several values with equal names the last one wins, in the place of the first.
        bool replaced = false;
        for (TqsRegistryValue& existing : current->values)
            if (SameText(existing.name, value.name)) {
                existing = value;
                replaced = true;
            }
        if (!replaced) current->values.push_back(std::move(value));
    }
    return keys;
}

// The map's order puts a key before its subkeys. Keys without values are written too, or they
// would vanish at the next load; only the root can do without a line, as it exists anyway.
std::string TqsRegistryStore::Serialize() const {
    std::string out = "# Vessaro settings of the current user\n";
    for (const auto& [upper, key] : keys_) {
        if (key.path.empty() && key.values.empty()) continue;
        out += "[" + Encode(key.path, "[]") + "]\n";
        for (const TqsRegistryValue& value : key.values) {
            if (value.kind == TqsRegistryValueKind::String)
                out += "s " + Encode(value.name, "=") + "=" + Encode(value.text, "") + "\n";
            else
                out += "i " + Encode(value.name, "=") + "=" + std::to_string(value.number) + "\n";
        }
    }
    return out;
}

void TqsRegistryStore::Refresh() {
    const std::string file = FileName();
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // Only a missing file or directory counts as an empty store. Any other failure must throw,
        // or the next write would replace settings that merely could not be read.
        if (errno != ENOENT && errno != ENOTDIR)
            throw Exception("Couldn't read the registry store " + file + ": " + SystemText(errno));
        keys_.clear();
        loadedFile_ = file;
        loadedStamp_.reset();
        loaded_ = true;
        return;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0) {
        const int error = errno;
        ::close(fd);
        throw Exception("Couldn't read the registry store " + file + ": " + SystemText(error));
    }
    const Stamp stamp{status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
    if (loaded_ && loadedFile_ == file && loadedStamp_ && *loadedStamp_ == stamp) {
        ::close(fd);
        return;
    }

    // Cleared until the new contents are in place: if reading or parsing throws, the next
    // operation must read the file again instead of using the old keys_.
    loaded_ = false;
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            throw Exception("Couldn't read the registry store " + file + ": " + SystemText(error));
        }
        text.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    keys_ = Parse(text, file);
    loadedFile_ = file;
    loadedStamp_ = stamp;
    loaded_ = true;
}

// change may return false only if it left keys_ as it was, because nothing is saved then and the
// copy still counts as loaded. mutex_ keeps out the store's other threads, the lock file other
// processes. Returns whether the file was rewritten.
template <class Change>
bool TqsRegistryStore::Modify(Change change) {
    const std::string file = FileName();
    MakeDirectories(ExtractFileDir(file));
    // A separate file is locked because the store itself may not exist yet. Refresh has to come
    // after the lock; otherwise a change that another process saves in between would be
    // overwritten.
    LockFile lock(file + ".lock");
    try {
        Refresh();
        if (!change()) return false;
        WriteFileAtomically(file, Serialize(), 0600);
        struct stat status {};
        // Taking the new stamp while the lock is held spares the next Refresh from parsing the
        // store's own output.
        if (::stat(file.c_str(), &status) == 0)
            loadedStamp_ = Stamp{status.st_dev, status.st_ino, status.st_size, status.st_mtim, status.st_ctim};
        else
            loaded_ = false;
    } catch (...) {
        // keys_ may hold a change that never reached the file; this makes the next operation go
        // back to what is on disk.
        loaded_ = false;
        throw;
    }
    return true;
}

bool TqsRegistryStore::KeyExists(std::string_view key) {
    const std::lock_guard<std::mutex> guard(mutex_);
    Refresh();
    const std::optional<std::string> path = NormalizeKey(key);
    return path && (path->empty() || FindKey(*path) != nullptr);
}

bool TqsRegistryStore::CreateKey(std::string_view key) {
    const std::lock_guard<std::mutex> guard(mutex_);
    const std::optional<std::string> path = NormalizeKey(key);
    if (!path) return false;
    // Modify's result is not passed on: a key that exists already is a success too, only without a
    // write.
    Modify([&] {
        if (path->empty() || FindKey(*path)) return false;
        EnsureKey(*path);
        return true;
    });
    return true;
}

bool TqsRegistryStore::DeleteKey(std::string_view key) {
    const std::lock_guard<std::mutex> guard(mutex_);
    const std::optional<std::string> path = NormalizeKey(key);
    if (!path || path->empty()) return false;
    return Modify([&] {
        const std::string upper = UpperCase(*path);
        const std::string prefix = upper + "\\";
        bool deleted = false;
        for (auto it = keys_.lower_bound(upper); it != keys_.end();) {
            // The subtree is not one unbroken run in the map. "C" sorts before "\", so the order
            // is "AB", "ABC", "AB\X": when "AB" is deleted, "ABC" is stepped over, and only a key
            // beyond "AB\" that is no subkey ends the search.
            if (it->first != upper && !it->first.starts_with(prefix)) {
                if (it->first > prefix) break;
                ++it;
                continue;
            }
            it = keys_.erase(it);
            deleted = true;
        }
        return deleted;
    });
}

std::vector<std::string> TqsRegistryStore::SubKeyNames(std::string_view key) {
    const std::lock_guard<std::mutex> guard(mutex_);
    // A build that lists the names depends on the whole file.
    NoteBuildFile(BuildFileUse::Read, FileName());
    Refresh();
    std::vector<std::string> names;
    const std::optional<std::string> path = NormalizeKey(key);
    if (!path) return names;
    const std::string prefix = path->empty() ? std::string() : UpperCase(*path) + "\\";
    for (auto it = keys_.lower_bound(prefix); it != keys_.end() && it->first.starts_with(prefix); ++it) {
        // With prefix "A\" the key "A\B" leaves "B", which is listed, and "A\B\C" leaves "B\C",
        // which is not. The name is cut from path rather than from the map's key to give the
        // stored spelling; this needs UpperCase to keep the length.
        const std::string_view rest = std::string_view(it->first).substr(prefix.size());
        if (!rest.empty() && rest.find('\\') == std::string_view::npos)
            names.push_back(it->second.path.substr(prefix.size()));
    }
    return names;
}

std::vector<std::string> TqsRegistryStore::ValueNames(std::string_view key) {
    const std::lock_guard<std::mutex> guard(mutex_);
    NoteBuildFile(BuildFileUse::Read, FileName());
    Refresh();
    std::vector<std::string> names;
    const std::optional<std::string> path = NormalizeKey(key);
    if (!path) return names;
    if (const Key* found = FindKey(*path))
        for (const TqsRegistryValue& value : found->values) names.push_back(value.name);
    return names;
}

std::optional<TqsRegistryValue> TqsRegistryStore::ReadValue(std::string_view key, std::string_view name) {
    // The answer is copied out so that the note below is made after mutex_ is released. A value
    // that was not found is noted as well; an invalid path returns earlier and is not.
    std::optional<TqsRegistryValue> answer;
    {
        const std::lock_guard<std::mutex> guard(mutex_);
        Refresh();
        const std::optional<std::string> path = NormalizeKey(key);
        if (!path) return std::nullopt;
        if (const Key* found = FindKey(*path))
            for (const TqsRegistryValue& value : found->values)
                if (SameText(value.name, name)) {
                    answer = value;
                    break;
                }
    }
    // A build depends on the values it reads, not on the rest of the file
    // (the recent files, the windows' places).
    if (BuildSettingsNoted()) NoteBuildSetting(key, name, SettingText(answer));
    return answer;
}

std::string TqsRegistryStore::SettingText(const std::optional<TqsRegistryValue>& value) {
    if (!value) return {};
    return value->kind == TqsRegistryValueKind::Integer ? std::to_string(value->number) : value->text;
}

bool TqsRegistryStore::WriteValue(std::string_view key, TqsRegistryValue value) {
    const std::lock_guard<std::mutex> guard(mutex_);
    const std::optional<std::string> path = NormalizeKey(key);
    if (!path) return false;
    Modify([&] {
        Key& target = EnsureKey(*path);
        for (TqsRegistryValue& existing : target.values) {
            if (!SameText(existing.name, value.name)) continue;
            // An equal value costs no rewrite. Returning false is allowed here because a key that
            // EnsureKey has just created holds no values and cannot reach this line.
            if (existing.kind == value.kind && existing.text == value.text && existing.number == value.number)
                return false;
            value.name = existing.name;
            existing = std::move(value);
            return true;
        }
        target.values.push_back(std::move(value));
        return true;
    });
    return true;
}

bool TqsRegistryStore::WriteString(std::string_view key, std::string_view name, std::string_view text) {
    TqsRegistryValue value;
    value.name = std::string(name);
    value.kind = TqsRegistryValueKind::String;
    value.text = std::string(text);
    return WriteValue(key, std::move(value));
}

bool TqsRegistryStore::WriteInteger(std::string_view key, std::string_view name, std::int32_t number) {
    TqsRegistryValue value;
    value.name = std::string(name);
    value.kind = TqsRegistryValueKind::Integer;
    value.number = number;
    return WriteValue(key, std::move(value));
}

bool TqsRegistryStore::DeleteValue(std::string_view key, std::string_view name) {
    const std::lock_guard<std::mutex> guard(mutex_);
    const std::optional<std::string> path = NormalizeKey(key);
    if (!path) return false;
    return Modify([&] {
        Key* found = FindKey(*path);
        if (!found) return false;
        for (auto it = found->values.begin(); it != found->values.end(); ++it)
            if (SameText(it->name, name)) {
                // erase invalidates the iterator, so the loop must end here; the key stays even
                // when its last value goes.
                found->values.erase(it);
                return true;
            }
        return false;
    });
}

bool TqsRegistryStore::MoveKey(std::string_view oldKey, std::string_view newKey, bool deleteOld) {
    const std::lock_guard<std::mutex> guard(mutex_);
    const std::optional<std::string> oldPath = NormalizeKey(oldKey);
    const std::optional<std::string> newPath = NormalizeKey(newKey);
    if (!oldPath || !newPath || oldPath->empty()) return false;
    const std::string oldUpper = UpperCase(*oldPath);
    const std::string newUpper = UpperCase(*newPath);
    // This also refuses a rename that changes only the case. With the separator added, "A" may
    // move to "AB" but not to "A\B".
    if (newUpper == oldUpper || newUpper.starts_with(oldUpper + "\\")) return false;
    return Modify([&] {
        if (!FindKey(*oldPath)) return false;
        // The keys are copied before any is created, as newKey may be a parent of oldKey and new
        // entries could then fall into the range being searched.
        std::vector<Key> sources;
        for (auto it = keys_.lower_bound(oldUpper); it != keys_.end(); ++it) {
            if (it->first == oldUpper || it->first.starts_with(oldUpper + "\\"))
                sources.push_back(it->second);
            else if (it->first > oldUpper + "\\")
                break;
        }
        for (const Key& source : sources) {
            // Only the leading part is exchanged: moving "A\B" to "X" turns "A\B\C" into "X\C".
            // With the root as the target "\C" remains, and its leading separator has to go.
            std::string target = *newPath + source.path.substr(oldPath->size());
            if (target.starts_with('\\')) target.erase(0, 1);
            Key& copy = EnsureKey(target);
            for (const TqsRegistryValue& value : source.values) {
                auto same = std::find_if(copy.values.begin(), copy.values.end(),
                                         [&](const TqsRegistryValue& v) { return SameText(v.name, value.name); });
                if (same != copy.values.end())
                    *same = value;
                else
                    copy.values.push_back(value);
            }
        }
        if (deleteOld)
            for (const Key& source : sources) keys_.erase(UpperCase(source.path));
        return true;
    });
}

TqsRegistryStore& RegistryStore() {
    static TqsRegistryStore store;
    return store;
}

}  // namespace vessaro
