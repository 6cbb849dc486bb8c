/*
 * Lists and extracts zip entries through libzip, keeping one archive open between calls. Both
 * public functions get the handle from the process-wide LastArchive and hold its lock until they
 * return, because the cache owns the handle and the next Open may close it. Both treat entry names
 * as raw bytes, so a listed name finds its entry again.
 */
#include "framework/resources/resource_package_zip.h"

#include <sys/stat.h>
#include <zip.h>

#include <memory>
#include <mutex>

#include "foundation/base/errors.h"

namespace vessaro {

namespace {

struct ArchiveCloser {
    // The archive is open read-only, so there is nothing to write back; unlike zip_close,
    // zip_discard cannot fail and leave it open.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveCloser>;
using EntryPtr = std::unique_ptr<zip_file_t, EntryCloser>;

ArchivePtr OpenArchive(const std::string& archive) {
    int code = 0;
    zip_t* opened = zip_open(archive.c_str(), ZIP_RDONLY, &code);
    if (!opened) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        // Copied before zip_error_fini, which may free the text that zip_error_strerror returned.
        const std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw Exception("Unable to open package: " + archive + " (" + reason + ")");
    }
    return ArchivePtr(opened);
}

// The archive read last, kept open while its file stays as it was: a
// package's files are read one at a time, and each opening reads the whole
// central directory (and looks up the time zone for every entry's date).
class LastArchive {
public:
    // The open archive of that file, held with the lock until released.
    zip_t* Open(const std::string& archive, std::unique_lock<std::mutex>& lock) {
        // Taken before the members are looked at and handed to the caller, who must keep it as
        // long as the returned pointer is in use. Reads from several threads therefore run one
        // after the other.
        lock = std::unique_lock(mutex_);
        struct stat status {};
        const bool stands = ::stat(archive.c_str(), &status) == 0;
        if (zip_ && stands && archive == path_ && SameFile(status)) return zip_.get();
        // Closed before the new archive is opened: if OpenArchive throws, zip_ stays empty and the
        // next call opens afresh, whatever path_ still holds.
        zip_.reset();
        zip_ = OpenArchive(archive);
        // Without a successful stat there is nothing to compare later, so the path is left empty
        // and the next call opens the archive again.
        path_ = stands ? archive : std::string();
        // This state was taken before the open. If the file is replaced in between, the older
        // state is kept and the next call sees the difference.
        status_ = status;
        return zip_.get();
    }

private:
    // All of these must agree; a package replaced under the same name normally differs in at least
    // one and is reopened.
    bool SameFile(const struct stat& status) const {
        return status.st_ino == status_.st_ino && status.st_dev == status_.st_dev &&
               status.st_size == status_.st_size && status.st_mtim.tv_sec == status_.st_mtim.tv_sec &&
               status.st_mtim.tv_nsec == status_.st_mtim.tv_nsec;
    }
    std::mutex mutex_;
    std::string path_;
    struct stat status_ {};
    ArchivePtr zip_;
};

LastArchive& lastArchive() {
    static LastArchive* archive = new LastArchive;  // left to the end of the process
    return *archive;
}

[[noreturn]] void RaiseEntryError(const std::string& archive, const std::string& entry, const std::string& reason) {
    throw Exception("Unable to read " + entry + " from package: " + archive + " (" + reason + ")");
}

}  // namespace

std::string ResourceFileTooLargeMessage(const std::string& file, std::int64_t maxSize) {
    return "Resource file too large: " + file + " (more than " + std::to_string(maxSize) + " bytes)";
}

std::vector<std::string> ListZipEntries(const std::string& archive) {
    std::unique_lock<std::mutex> lock;
    zip_t* const zip = lastArchive().Open(archive, lock);
    std::vector<std::string> names;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(zip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
        if (!name) continue;
        const std::string entry = name;
        if (!entry.empty() && entry.back() != '/') names.push_back(entry);
    }
    return names;
}

std::string ReadZipEntry(const std::string& archive, const std::string& entry, std::int64_t maxSize) {
    std::unique_lock<std::mutex> lock;
    zip_t* const zip = lastArchive().Open(archive, lock);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(zip, entry.c_str(), ZIP_FL_ENC_RAW, &stat) != 0) RaiseEntryError(archive, entry, zip_strerror(zip));
    const std::string described = archive + "/" + entry;
    // An early refusal by the declared size, before anything is unpacked; the size counts only if
    // libzip marks it as known.
    if ((stat.valid & ZIP_STAT_SIZE) && stat.size > static_cast<zip_uint64_t>(maxSize))
        throw Exception(ResourceFileTooLargeMessage(described, maxSize));
    // Opened by the index zip_stat found, so the entry read is the one just measured.
    const EntryPtr file(zip_fopen_index(zip, stat.index, 0));
    if (!file) RaiseEntryError(archive, entry, zip_strerror(zip));
    // The stored size may lie: read no more than the limit allows.
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const zip_int64_t got = zip_fread(file.get(), buffer, sizeof buffer);
        if (got < 0) RaiseEntryError(archive, entry, zip_file_strerror(file.get()));
        if (got == 0) break;
        // Tested before appending, so bytes never grows past maxSize. With a limit of 100000, a
        // first block of 65536 passes, and a second one would make 131072 and raises.
        if (static_cast<std::int64_t>(bytes.size()) + got > maxSize)
            throw Exception(ResourceFileTooLargeMessage(described, maxSize));
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

}  // namespace vessaro
