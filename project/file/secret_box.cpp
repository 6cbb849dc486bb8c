// The project secrets' key file and libsodium's secretbox over it.

#include "project/file/secret_box.h"

#include <fcntl.h>
#include <pwd.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/files/build_file_log.h"

namespace vessaro {

namespace {

using TKey = std::array<unsigned char, crypto_secretbox_KEYBYTES>;

// sodium_init may be called repeatedly and returns 1 when the library is already set up, so
// SealSecret and OpenSealedSecret both call this first; only a negative result is a failure.
void InitSodium() {
    if (sodium_init() < 0) throw Exception("The cryptography library could not be initialised.");
}

std::string ConfigHome() {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory specification demands, and
    // the search goes on with HOME.
    if (configHome && configHome[0] == '/') return configHome;
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* user = ::getpwuid(::getuid());
        home = user && user->pw_dir ? user->pw_dir : "/tmp";
    }
    return std::string(home) + "/.config";
}

std::string KeyDirectory() { return ConfigHome() + "/vessaro"; }

// Being noreturn, it lets callers go straight on after a failed check without a return of their
// own.
[[noreturn]] void RefuseKeyFile(const std::string& fileName, const std::string& why) {
    throw Exception("The key file of project secrets " + fileName + " cannot be used: " + why + ".");
}

// Closes a descriptor on every way out.
class TFileDescriptor {
public:
    // Takes ownership of fd; -1 from a failed open is accepted and is not closed.
    explicit TFileDescriptor(int fd) : fd_(fd) {}
    ~TFileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    // A copy would close the same descriptor twice, the second time perhaps one that was reused
    // meanwhile.
    TFileDescriptor(const TFileDescriptor&) = delete;
    TFileDescriptor& operator=(const TFileDescriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

// Loops because read may deliver fewer bytes than asked for. End of file before size bytes counts
// as failure, so true means that the buffer is full.
bool ReadAll(int fd, unsigned char* buffer, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd, buffer + done, size - done);
        // A signal interrupted the call before any byte was transferred, so it is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool WriteAll(int fd, const unsigned char* buffer, size_t size) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, buffer + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// The key, when the file exists; checked before a byte is read.
std::optional<TKey> ReadKeyFile(const std::string& fileName) {
    NoteBuildFile(BuildFileUse::Read, fileName);
    // O_NOFOLLOW makes open fail when the last part of the path is a symbolic link, and that ends
    // in a refusal below, not in "no key".
    const TFileDescriptor fd(::open(fileName.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.Get() < 0) {
        // Absence is the one failure reported as nothing: SealSecret then makes a key, and
        // OpenSealedSecret gives up quietly.
        if (errno == ENOENT) return std::nullopt;
        RefuseKeyFile(fileName, std::strerror(errno));
    }
    struct stat info {};
    // Asks about the open descriptor, not the name, so the checks apply to the very file that is
    // read even if the name is replaced meanwhile.
    if (::fstat(fd.Get(), &info) != 0) RefuseKeyFile(fileName, std::strerror(errno));
    if (!S_ISREG(info.st_mode)) RefuseKeyFile(fileName, "it is not a plain file");
    if (info.st_uid != ::geteuid()) RefuseKeyFile(fileName, "it belongs to another user");
    // Any permission bit for group or others refuses the file: 0640 & 077 leaves 040, while 0600
    // leaves 0.
    if ((info.st_mode & 077) != 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(info.st_mode & 07777));
        RefuseKeyFile(fileName, std::string("others may read it (mode ") + mode + "); allow its owner only (chmod 600)");
    }
    if (info.st_size != static_cast<off_t>(crypto_secretbox_KEYBYTES))
        RefuseKeyFile(fileName, "it does not hold a key of " + std::to_string(crypto_secretbox_KEYBYTES) + " bytes");
    TKey key{};
    if (!ReadAll(fd.Get(), key.data(), key.size())) RefuseKeyFile(fileName, "it cannot be read");
    return key;
}

// The directory and any missing parent, each only for its owner.
void MakeDirectories(const std::string& directory) {
    // Takes one more path component per round: "/home/u/.config" gives "/home", "/home/u", then
    // the full path, when find returns npos and the loop ends. The search starts at 1 to skip the
    // root slash.
    for (size_t end = directory.find('/', 1);; end = directory.find('/', end + 1)) {
        const std::string path = directory.substr(0, end);
        // EEXIST is the normal case for the upper parts, and covers another process making the
        // directory at the same moment.
        if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
            throw Exception("The directory " + path + " cannot be made: " + std::strerror(errno) + ".");
        if (end == std::string::npos) break;
    }
}

// A new key, written beside the target and linked to its name, so two
// processes making a key at once agree on the one that stays.
TKey MakeKeyFile(const std::string& fileName) {
    // Must come first, since mkstemp and link both need the directory.
    MakeDirectories(KeyDirectory());
    TKey key{};
    randombytes_buf(key.data(), key.size());
    // In the same directory as the target because a hard link cannot cross file systems. mkstemp
    // replaces the six X characters in place.
    std::string temporary = fileName + ".XXXXXX";
    const mode_t oldMask = ::umask(077);
    const int raw = ::mkstemp(temporary.data());
    ::umask(oldMask);
    if (raw < 0) RefuseKeyFile(fileName, std::string("it cannot be made: ") + std::strerror(errno));
    bool written = false;
    {
        const TFileDescriptor fd(raw);
        // The chain stops at the first failure. fsync comes before the link, so the final name is
        // given only to a key already flushed.
        written = ::fchmod(fd.Get(), 0600) == 0 && WriteAll(fd.Get(), key.data(), key.size()) && ::fsync(fd.Get()) == 0;
    }
    // Unlike rename, link fails with EEXIST when the name is taken, so a key made by another
    // process is not overwritten.
    const bool linked = written && ::link(temporary.c_str(), fileName.c_str()) == 0;
    // Saved here because unlink may change errno.
    const int linkError = errno;
    ::unlink(temporary.c_str());
    sodium_memzero(key.data(), key.size());
    if (!written) RefuseKeyFile(fileName, "it cannot be written");
    // EEXIST means that another process was first; its key is used by the read below.
    if (!linked && linkError != EEXIST) RefuseKeyFile(fileName, std::string("it cannot be made: ") + std::strerror(linkError));
    // Reading back returns the key that holds the name, ours or the other process's, after the
    // usual checks of ReadKeyFile.
    const std::optional<TKey> stored = ReadKeyFile(fileName);
    if (!stored) RefuseKeyFile(fileName, "it vanished after it was made");
    return *stored;
}

std::string ToBase64(const std::vector<unsigned char>& bytes) {
    // The encoded length includes a terminating zero, which the resize below cuts off: 45 bytes
    // need 61 characters here and leave 60.
    std::string text(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    text.resize(std::strlen(text.c_str()));
    return text;
}

std::optional<std::vector<unsigned char>> FromBase64(const std::string& text) {
    // An upper bound for the decoded size, rounded up: 60 characters get room for 48 bytes and
    // fill at most 45.
    std::vector<unsigned char> bytes(text.size() / 4 * 3 + 3);
    size_t length = 0;
    const char* end = nullptr;
    // With an end pointer given, decoding can succeed and stop at the first foreign character, so
    // end must also have reached the end of the text.
    if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), nullptr, &length, &end,
                          sodium_base64_VARIANT_ORIGINAL) != 0 ||
        end != text.data() + text.size())
        return std::nullopt;
    bytes.resize(length);
    return bytes;
}

}  // namespace

std::string ProjectSecretKeyFileName() { return KeyDirectory() + "/project-secrets.key"; }

bool IsSealedSecret(const std::string& text) { return text.starts_with(kSealedSecretPrefix); }

std::string SealSecret(const std::string& clear) {
    InitSodium();
    const std::string fileName = ProjectSecretKeyFileName();
    std::optional<TKey> key = ReadKeyFile(fileName);
    if (!key) key = MakeKeyFile(fileName);
    // Laid out as nonce, then authentication tag and ciphertext: a five-character secret takes 24
    // + 16 + 5 = 45 bytes.
    std::vector<unsigned char> sealed(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + clear.size());
    // The nonce is new for each call, as secretbox needs under one key, and it is stored in front
    // because opening requires it again.
    randombytes_buf(sealed.data(), crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(sealed.data() + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char*>(clear.data()), clear.size(), sealed.data(),
                          key->data());
    sodium_memzero(key->data(), key->size());
    return kSealedSecretPrefix + ToBase64(sealed);
}

std::optional<std::string> OpenSealedSecret(const std::string& sealed) {
    if (!IsSealedSecret(sealed)) return std::nullopt;
    InitSodium();
    const std::optional<std::vector<unsigned char>> bytes =
        FromBase64(sealed.substr(std::strlen(kSealedSecretPrefix)));
    // Guards the subtractions below from wrapping around. Exactly 40 bytes is valid and opens to
    // an empty secret.
    if (!bytes || bytes->size() < crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES) return std::nullopt;
    std::optional<TKey> key = ReadKeyFile(ProjectSecretKeyFileName());
    if (!key) return std::nullopt;
    const size_t cipherSize = bytes->size() - crypto_secretbox_NONCEBYTES;
    std::string clear(cipherSize - crypto_secretbox_MACBYTES, '\0');
    // Fails when the tag does not match, as with another key or altered bytes; the result is kept
    // so that the key is wiped on both outcomes.
    const bool opened =
        crypto_secretbox_open_easy(reinterpret_cast<unsigned char*>(clear.data()),
                                   bytes->data() + crypto_secretbox_NONCEBYTES, cipherSize, bytes->data(),
                                   key->data()) == 0;
    sodium_memzero(key->data(), key->size());
    if (!opened) return std::nullopt;
    return clear;
}

}  // namespace vessaro
