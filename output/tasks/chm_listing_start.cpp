// The chain of listing chunks of a compiled help file's directory followed,
// and the directory header's first-chunk field set to where it starts.

#include "output/tasks/chm_listing_start.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "foundation/base/errors.h"
#include "foundation/logging/logger.h"

namespace vessaro {

namespace {

// The file header ("ITSF"): the directory's offset and length.
constexpr std::uint64_t kFileHeaderMinimum = 0x58;
constexpr std::uint64_t kDirectoryOffsetAt = 0x48;
// An 8-byte field, so it ends at 0x58, the minimum file header length above.
constexpr std::uint64_t kDirectoryLengthAt = 0x50;
// The directory header ("ITSP"), from the directory's start.
constexpr std::uint64_t kDirectoryHeaderMinimum = 0x30;
constexpr std::uint64_t kChunkSizeAt = 0x10;
constexpr std::uint64_t kFirstListingAt = 0x20;
constexpr std::uint64_t kLastListingAt = 0x24;
// A 4-byte field, so it ends at 0x30, the minimum directory header length.
constexpr std::uint64_t kChunkCountAt = 0x2C;
// A listing chunk ("PMGL"): its neighbours in the chain, -1 for none.
constexpr std::uint64_t kListingHeader = 0x14;
constexpr std::uint64_t kPreviousAt = 0x0C;
// The last field read from a chunk; its 4 bytes end at 0x14, which is why a chunk must be at least
// kListingHeader long.
constexpr std::uint64_t kNextAt = 0x10;
// A compiler's directory is a few chunks of 4 KB a thousand pages; one that
// would end beyond this is not read into memory.
constexpr std::uint64_t kMaxDirectoryEnd = std::uint64_t{256} << 20;

// Reads four bytes, lowest first, whatever the byte order of the machine: 01 02 00 00 gives
// 0x0201, or 513. The cast to unsigned char keeps bytes from 0x80 up from being sign-extended into
// the higher bits. There is no range check, so the caller must know that at + 4 lies within bytes.
std::uint32_t U32(std::string_view bytes, std::uint64_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Turns the stored FF FF FF FF into -1, the mark for no neighbour.
std::int32_t I32(std::string_view bytes, std::uint64_t at) { return static_cast<std::int32_t>(U32(bytes, at)); }

std::uint64_t U64(std::string_view bytes, std::uint64_t at) {
    return static_cast<std::uint64_t>(U32(bytes, at + 4)) << 32 | U32(bytes, at);
}

// The chain from its one chunk without a predecessor through every listing
// chunk, each linked back to the one before; empty when it matches, else why not.
std::string FollowChain(std::string_view bytes, std::uint64_t chunks, std::uint64_t chunkSize, std::uint64_t count,
                        std::int32_t last, std::int32_t& first) {
    // Marks the chunks that carry the PMGL signature. The directory may hold other kinds, and a
    // link to one of those breaks the chain.
    std::vector<bool> listing(count);
    std::size_t listings = 0;
    first = -1;
    // The caller has checked that all count chunks lie within bytes and that each is long enough
    // for its link fields, so the reads in this function need no checks of their own.
    for (std::uint64_t c = 0; c < count; ++c) {
        const std::uint64_t at = chunks + c * chunkSize;
        if (bytes.substr(at, 4) != "PMGL") continue;
        listing[c] = true;
        ++listings;
        if (I32(bytes, at + kPreviousAt) != -1) continue;
        // -1 in first means that no start has been found yet, so a second chunk without a
        // predecessor shows up here.
        if (first != -1) return "two listing chunks have no predecessor";
        first = static_cast<std::int32_t>(c);
    }
    if (listings == 0) return "it has no listing chunk";
    if (first == -1) return "every listing chunk has a predecessor";
    std::vector<bool> seen(count);
    std::int32_t chunk = first;
    std::size_t walked = 0;
    // Each round marks a chunk not seen before, so the loop ends after at most count rounds.
    for (;;) {
        seen[chunk] = true;
        ++walked;
        const std::int32_t next = I32(bytes, chunks + chunk * chunkSize + kNextAt);
        if (next == -1) break;
        // The range tests must come before listing[next], which would otherwise be indexed with a
        // negative or too large number.
        if (next < 0 || static_cast<std::uint64_t>(next) >= count || !listing[next])
            return "listing chunk " + std::to_string(chunk) + " leads to " + std::to_string(next) +
                   ", no listing chunk";
        // Tested before the back link, so that a circle is reported as one.
        if (seen[next]) return "the chain returns to chunk " + std::to_string(next);
        if (I32(bytes, chunks + next * chunkSize + kPreviousAt) != chunk)
            return "listing chunk " + std::to_string(next) + " does not link back to " + std::to_string(chunk);
        chunk = next;
    }
    // Catches chunks the walk never reached. With 0 and 1 linked as one chain, and 2 and 3 naming
    // each other as neighbours, only 0 lacks a predecessor and the walk holds 2 of 4.
    if (walked != listings)
        return "the chain holds " + std::to_string(walked) + " of " + std::to_string(listings) + " listing chunks";
    if (chunk != last)
        return "the chain ends at chunk " + std::to_string(chunk) + ", the header says " + std::to_string(last);
    return {};
}

}  // namespace

// Checks from the outside in: signature, file header, directory bounds, directory header, then the
// extent of the chunks. Each step makes sure that the bytes read by the next are there. Damage up
// to that point raises an Exception, while an unexpected chain is only reported through
// ChainMatches and Why, so the caller can still leave the file as it is.
TChmListingChain ReadChmListingChain(std::string_view bytes, const std::string& fileName) {
    // Builds the exception without throwing it; the callers throw.
    const auto cutShort = [&](const std::string& what, std::uint64_t end) {
        return Exception("The help file " + fileName + " is cut short: its " + what + " at byte " +
                         std::to_string(end) + ", the file at " + std::to_string(bytes.size()) + ".");
    };
    if (bytes.size() < 4 || bytes.substr(0, 4) != "ITSF")
        throw Exception("The file " + fileName + " is no compiled HTML Help file (it does not start with ITSF).");
    if (bytes.size() < kFileHeaderMinimum) throw cutShort("file header ends", kFileHeaderMinimum);
    const std::uint64_t directory = U64(bytes, kDirectoryOffsetAt);
    const std::uint64_t length = U64(bytes, kDirectoryLengthAt);
    // Compared by subtraction, because directory + length can wrap around in 64 bits and then look
    // small. For the same reason the message falls back to UINT64_MAX as the end.
    if (directory > bytes.size() || length > bytes.size() - directory)
        throw cutShort("directory ends", directory > UINT64_MAX - length ? UINT64_MAX : directory + length);
    // From here on offsets count from the directory's start, not the file's.
    const std::string_view itsp = bytes.substr(directory, length);
    if (itsp.size() < kDirectoryHeaderMinimum || itsp.substr(0, 4) != "ITSP")
        throw Exception("The help file " + fileName + " has no directory header (ITSP) at byte " +
                        std::to_string(directory) + ".");
    const std::uint64_t headerLength = U32(itsp, 8);
    const std::uint64_t chunkSize = U32(itsp, kChunkSizeAt);
    const std::uint64_t count = U32(itsp, kChunkCountAt);
    if (headerLength < kDirectoryHeaderMinimum || chunkSize < kListingHeader)
        throw Exception("The help file " + fileName + " has a directory header of " + std::to_string(headerLength) +
                        " bytes with chunks of " + std::to_string(chunkSize) + " bytes, too short to read.");
    // All three are at most 32 bits wide: the product cannot overflow.
    const std::uint64_t end = headerLength + count * chunkSize;
    // A count of 0 can pass this test; FollowChain then reports that there is no listing chunk.
    if (end > itsp.size()) throw cutShort("directory's " + std::to_string(count) + " chunks end", directory + end);

    TChmListingChain chain;
    // Turned back into an offset in the file, since that is where the field gets written: a
    // directory at 0x78 puts it at 0x98.
    chain.FieldOffset = directory + kFirstListingAt;
    chain.Recorded = I32(itsp, kFirstListingAt);
    // First may be set even when the chain fails a later test, so ChainMatches has to be looked at
    // before it is used.
    chain.Why = FollowChain(itsp, headerLength, chunkSize, count, I32(itsp, kLastListingAt), chain.First);
    chain.ChainMatches = chain.Why.empty();
    return chain;
}

// Opens the file, reads its start up to the directory's end, has ReadChmListingChain follow the
// chain, and writes only when the recorded chunk differs from the real start. Reading and writing
// go through one descriptor, so the file that was checked is the file that is changed.
TChmListingMend MendChmListingStart(const std::string& file) {
    // The compile's own file, never one a link there leads to.
    const int fd = ::open(file.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        // With O_NOFOLLOW, open reports a symbolic link as the last part of the path by ELOOP.
        if (error == ELOOP)
            throw Exception("The help file " + file + " is a symbolic link; only a file the compiler wrote is read.");
        throw Exception("Unable to open the help file " + file + " to read its directory: " + std::strerror(error));
    }
    // Closes the descriptor on every way out below, the exceptions included.
    const struct Closed {
        int fd;
        ~Closed() { ::close(fd); }
    } closed{fd};
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))
        throw Exception("The help file " + file + " is not a plain file.");
    const std::uint64_t size = static_cast<std::uint64_t>(status.st_size);
    // Reads from the file's start each time, replacing what bytes held. If the file ends early,
    // bytes shrinks to what was read, so its size can be relied on afterwards.
    const auto readAt = [&](std::string& bytes, std::uint64_t count) {
        bytes.resize(static_cast<std::size_t>(count));
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t got = ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
            // A read interrupted by a signal has failed only for now and is tried again.
            if (got < 0 && errno == EINTR) continue;
            if (got < 0)
                throw Exception("Unable to read the help file " + file + ": " + std::strerror(errno));
            if (got == 0) break;
            done += static_cast<std::size_t>(got);
        }
        bytes.resize(done);
    };
    // The directory follows the file header; only that much is read, once
    // what the header claims has been held against the file's size.
    std::string bytes;
    readAt(bytes, std::min<std::uint64_t>(kFileHeaderMinimum, size));
    // A file that is too short or has another signature skips this block; ReadChmListingChain then
    // raises the fitting error from the few bytes read.
    if (bytes.size() == kFileHeaderMinimum && bytes.substr(0, 4) == "ITSF") {
        const std::uint64_t directory = U64(bytes, kDirectoryOffsetAt);
        const std::uint64_t length = U64(bytes, kDirectoryLengthAt);
        if (directory > size || length > size - directory)
            throw Exception("The help file " + file + " is cut short: its directory ends at byte " +
                            (directory > UINT64_MAX - length ? std::string("beyond 2^64")
                                                             : std::to_string(directory + length)) +
                            ", the file at " + std::to_string(size) + ".");
        // The sum cannot wrap here, as the test above has already held it to the file's size.
        if (directory + length > kMaxDirectoryEnd)
            throw Exception("The help file " + file + " claims a directory of " + std::to_string(length) +
                            " bytes at byte " + std::to_string(directory) + ", beyond the first " +
                            std::to_string(kMaxDirectoryEnd >> 20) + " MB a help file's directory is read from.");
        readAt(bytes, directory + length);
    }
    const TChmListingChain chain = ReadChmListingChain(bytes, file);
    if (!chain.ChainMatches) {
        Logger().LogUserWarning("The directory of the help file " + file +
                                " is left as the compiler wrote it, its chain of listing chunks not as expected (" +
                                chain.Why + "): readers that list the file's pages may miss some.");
        return TChmListingMend::LeftAlone;
    }
    if (chain.Recorded == chain.First) return TChmListingMend::AlreadyRight;
    // Lowest byte first, as U32 reads it: chunk 0 is written as four zero bytes, chunk 258 as 02
    // 01 00 00.
    const char field[4] = {static_cast<char>(chain.First & 0xFF), static_cast<char>(chain.First >> 8 & 0xFF),
                           static_cast<char>(chain.First >> 16 & 0xFF), static_cast<char>(chain.First >> 24 & 0xFF)};
    // A write of fewer than four bytes counts as a failure too.
    if (::pwrite(fd, field, sizeof field, static_cast<off_t>(chain.FieldOffset)) != static_cast<ssize_t>(sizeof field))
        throw Exception("Unable to write the directory of the help file " + file + ".");
    return TChmListingMend::Mended;
}

}  // namespace vessaro
