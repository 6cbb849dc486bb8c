/*
 * Walks the bytes of a compound file held in memory and answers with a result code, a text for the
 * problem and the depth of the directory tree. The header comes first, since it gives the sector
 * size and the starting points; the allocation table follows, since sector chains are traced
 * through it; the directory tree and its streams come last. A failed check throws a Problem, which
 * ends the walk and becomes the result. Sectors are marked as chains take them, so a loop or a
 * sector shared by two chains is caught and tracing a chain must end.
 */
#include "platform/compound_file_check.h"

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/compound_file.h"

namespace vessaro {

namespace {

// Ends a sector chain; as a starting sector it means an empty chain.
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFEu;
constexpr std::uint32_t kFreeSector = 0xFFFFFFFFu;
// The same value as a free sector, but read in directory entries, where it means no sibling or
// child.
constexpr std::uint32_t kNoEntry = 0xFFFFFFFFu;
constexpr std::size_t kHeaderSize = 512;
// The numbers start at 0x4C, so 76 + 109 * 4 = 512 ends exactly at the header's last byte.
constexpr std::size_t kHeaderFatEntries = 109;
constexpr std::size_t kEntrySize = 128;
constexpr std::size_t kMiniSectorSize = 64;
const unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

struct Problem {
    HRESULT code;
    std::string text;
};

std::string Str(std::uint64_t n) { return std::to_string(n); }

// Serves a single Run: the tables are appended to and not cleared, and later steps depend on
// members filled by earlier ones.
class Checker {
public:
    explicit Checker(std::string_view bytes) : bytes_(bytes) {}

    CompoundFileCheck Run() {
        CompoundFileCheck result;
        try {
            CheckHeader();
            ReadFat();
            CheckDirectory(result.treeDepth);
        } catch (const Problem& p) {
            // The depth is written straight into the result, so after a failure in the directory
            // it holds the depth reached until then.
            result.code = p.code;
            result.problem = p.text;
        }
        return result;
    }

private:
    [[noreturn]] static void Header(const std::string& text) { throw Problem{STG_E_INVALIDHEADER, text}; }
    [[noreturn]] static void Corrupt(const std::string& text) { throw Problem{STG_E_DOCFILECORRUPT, text}; }

    // Little-endian, whatever the machine's own order. The cast keeps a byte such as 0xFE from
    // being sign-extended where char is signed. Offsets are not checked here: callers pass ones
    // inside the header or inside a claimed sector.
    std::uint32_t U32(std::size_t offset) const {
        std::uint32_t v = 0;
        for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes_[offset + static_cast<std::size_t>(i)]);
        return v;
    }
    std::uint16_t U16(std::size_t offset) const {
        return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes_[offset]) |
                                          (static_cast<unsigned char>(bytes_[offset + 1]) << 8));
    }
    // The header takes up one whole sector before sector 0: with 512-byte sectors, sector 3 starts
    // at 512 + 3 * 512 = 2048.
    std::size_t SectorOffset(std::uint32_t sector) const { return sectorSize_ + std::size_t{sector} * sectorSize_; }

    void CheckHeader() {
        // Must come before the field reads below, which all lie within these 512 bytes.
        if (bytes_.size() < kHeaderSize) Header("the file is shorter than a compound-file header");
        if (std::memcmp(bytes_.data(), kSignature, sizeof kSignature) != 0)
            Header("the file does not start with the compound-file signature");
        if (U16(0x1C) != 0xFFFE) Header("the byte-order mark is wrong");
        const std::uint16_t shift = U16(0x1E);
        if (shift != 9 && shift != 12) Header("sector size 2^" + Str(shift) + " is not 512 or 4096 bytes");
        if (U16(0x20) != 6) Header("mini sector size 2^" + Str(U16(0x20)) + " is not 64 bytes");
        sectorSize_ = std::size_t{1} << shift;
        version4_ = shift == 12;
        // With 4096-byte sectors a file can hold the 512 header bytes and still end here; without
        // this check the unsigned subtraction below would wrap to a huge sector count.
        if (bytes_.size() < sectorSize_) Header("the file is shorter than its header sector");
        // Only whole sectors can be read.
        sectorCount_ = (bytes_.size() - sectorSize_) / sectorSize_;
        fatCount_ = U32(0x2C);
        firstDirectory_ = U32(0x30);
        miniCutoff_ = U32(0x38);
        firstMiniFat_ = U32(0x3C);
        firstDifat_ = U32(0x44);
        difatCount_ = U32(0x48);
        // Each table sector takes a sector of the file, so a larger count is impossible. This also
        // bounds the memory reserved in ReadFat by the file's size.
        if (fatCount_ > sectorCount_)
            Header("the header announces " + Str(fatCount_) + " allocation-table sectors, but the file holds " +
                   Str(sectorCount_) + " sectors");
        if (difatCount_ > sectorCount_)
            Header("the header announces " + Str(difatCount_) + " extra allocation-table index sectors, but the file holds " +
                   Str(sectorCount_) + " sectors");
        used_.assign(sectorCount_, false);
    }

    // Gives a sector to one owner. Once it returns, the sector lies wholly inside the file and can
    // be read; a second claim, by the same chain or another, fails.
    void Claim(std::uint32_t sector, const char* what) {
        if (sector >= sectorCount_)
            Corrupt(std::string(what) + " refers to sector " + Str(sector) + " beyond the end of the file");
        if (used_[sector]) Corrupt(std::string(what) + " loops or shares sector " + Str(sector));
        used_[sector] = true;
    }

    void ReadFat() {
        std::vector<std::uint32_t> fatSectors;
        const std::size_t perSector = sectorSize_ / 4;
        for (std::size_t i = 0; i < kHeaderFatEntries && fatSectors.size() < fatCount_; ++i)
            fatSectors.push_back(U32(0x4C + 4 * i));
        std::uint32_t difat = firstDifat_;
        // Runs only when the header's 109 numbers are not enough. With 512-byte sectors an index
        // sector holds 127 numbers and, in its last four bytes, the next index sector: 300 table
        // sectors take 109 from the header, 127 from the first index sector and 64 from the
        // second.
        for (std::uint32_t n = 0; fatSectors.size() < fatCount_; ++n) {
            if (n >= difatCount_ || difat == kEndOfChain || difat == kFreeSector)
                Corrupt("the allocation-table index ends after " + Str(fatSectors.size()) + " of " + Str(fatCount_) +
                        " sectors");
            Claim(difat, "the allocation-table index");
            const std::size_t base = SectorOffset(difat);
            for (std::size_t i = 0; i + 1 < perSector && fatSectors.size() < fatCount_; ++i)
                fatSectors.push_back(U32(base + 4 * i));
            difat = U32(base + 4 * (perSector - 1));
        }
        fat_.reserve(fatSectors.size() * perSector);
        for (std::uint32_t sector : fatSectors) {
            Claim(sector, "the allocation table");
            const std::size_t base = SectorOffset(sector);
            for (std::size_t i = 0; i < perSector; ++i) fat_.push_back(U32(base + 4 * i));
        }
    }

    // The sectors of a chain, each claimed for it.
    std::vector<std::uint32_t> Chain(std::uint32_t start, const std::string& what) {
        std::vector<std::uint32_t> sectors;
        for (std::uint32_t s = start; s != kEndOfChain;) {
            // Guards the table lookup below; the free-sector value fails here too. The table may
            // cover more sectors than the file has, so Claim still checks against the file.
            if (s >= fat_.size())
                Corrupt(what + " refers to sector " + Str(s) + " outside the allocation table");
            Claim(s, what.c_str());
            sectors.push_back(s);
            s = fat_[s];
        }
        return sectors;
    }

    std::uint64_t EntrySize(std::size_t entry) const {
        const std::size_t base = EntryOffset(entry);
        std::uint64_t size = U32(base + 0x78);
        // The high half counts only with 4096-byte sectors; with 512-byte ones it is ignored.
        if (version4_) size |= std::uint64_t{U32(base + 0x7C)} << 32;
        return size;
    }
    // Needs directory_ and entriesPerSector_. With 512-byte sectors, four entries fit in one, so
    // entry 5 is the second entry of the directory's second sector.
    std::size_t EntryOffset(std::size_t entry) const {
        return SectorOffset(directory_[entry / entriesPerSector_]) + (entry % entriesPerSector_) * kEntrySize;
    }

    void CheckDirectory(std::size_t& treeDepth) {
        directory_ = Chain(firstDirectory_, "the directory");
        entriesPerSector_ = sectorSize_ / kEntrySize;
        const std::size_t entryCount = directory_.size() * entriesPerSector_;
        if (entryCount == 0) Corrupt("the directory is empty");
        const std::size_t root = EntryOffset(0);
        if (static_cast<unsigned char>(bytes_[root + 0x42]) != 5) Corrupt("the first directory entry is not the root");
        if (U32(root + 0x44) != kNoEntry || U32(root + 0x48) != kNoEntry) Corrupt("the root entry has siblings");

        // The root's stream holds the mini sectors of small streams.
        const std::uint64_t miniStreamSize = EntrySize(0);
        if (miniStreamSize > bytes_.size())
            Corrupt("the mini stream's size " + Str(miniStreamSize) + " exceeds the file's size");
        const std::uint32_t miniStart = U32(root + 0x74);
        std::size_t miniStreamSectors = 0;
        if (miniStreamSize > 0) miniStreamSectors = Chain(miniStart, "the mini stream").size();
        if (std::uint64_t{miniStreamSectors} * sectorSize_ < miniStreamSize)
            Corrupt("the mini stream's chain is shorter than its size");
        // Rounds up, so a mini stream of 100 bytes has two mini sectors. The size check above
        // keeps this sum from overflowing.
        miniSectorCount_ = static_cast<std::size_t>((miniStreamSize + kMiniSectorSize - 1) / kMiniSectorSize);
        if (firstMiniFat_ != kEndOfChain && firstMiniFat_ != kFreeSector) {
            for (std::uint32_t sector : Chain(firstMiniFat_, "the mini allocation table")) {
                const std::size_t base = SectorOffset(sector);
                for (std::size_t i = 0; i < sectorSize_ / 4; ++i) miniFat_.push_back(U32(base + 4 * i));
            }
        }
        miniUsed_.assign(miniSectorCount_, false);

        std::vector<bool> reached(entryCount, false);
        // Marked beforehand, so that a link back to the root counts as reaching it twice.
        reached[0] = true;
        // Entries with the depth a recursive reader reaches them at.
        std::vector<std::pair<std::uint32_t, std::size_t>> pending;
        // Entries are marked when queued, not when visited, so each is queued at most once and the
        // walk ends even if links form a ring. Depth grows along sibling links as well as child
        // links, so a long row of siblings also counts towards the limit.
        auto follow = [&](std::uint32_t link, std::size_t depth, std::size_t from) {
            if (link == kNoEntry) return;
            if (link >= entryCount)
                Corrupt("directory entry " + Str(from) + " links to entry " + Str(link) + " beyond the directory");
            if (reached[link]) Corrupt("directory entry " + Str(link) + " is reached twice");
            reached[link] = true;
            if (depth > kMaxCompoundTreeDepth)
                Corrupt("the directory tree is deeper than " + Str(kMaxCompoundTreeDepth));
            pending.emplace_back(link, depth);
        };
        follow(U32(root + 0x4C), 1, 0);
        while (!pending.empty()) {
            // A copy, since pop_back destroys the element and follow may move the rest.
            const auto [entry, depth] = pending.back();
            pending.pop_back();
            if (depth > treeDepth) treeDepth = depth;
            const std::size_t base = EntryOffset(entry);
            const std::uint16_t nameBytes = U16(base + 0x40);
            // 64 bytes are 32 UTF-16 units: the longest name of 31 and its terminating zero.
            if (nameBytes > 64 || nameBytes % 2 != 0)
                Corrupt("directory entry " + Str(entry) + " has a name length of " + Str(nameBytes));
            const unsigned type = static_cast<unsigned char>(bytes_[base + 0x42]);
            if (type != 1 && type != 2) Corrupt("directory entry " + Str(entry) + " has type " + Str(type));
            follow(U32(base + 0x44), depth + 1, entry);
            follow(U32(base + 0x48), depth + 1, entry);
            if (type == 1) {
                follow(U32(base + 0x4C), depth + 1, entry);
            } else {
                if (U32(base + 0x4C) != kNoEntry) Corrupt("stream entry " + Str(entry) + " has children");
                CheckStream(entry);
            }
        }
    }

    void CheckStream(std::size_t entry) {
        const std::size_t base = EntryOffset(entry);
        const std::uint64_t size = EntrySize(entry);
        const std::string what = "stream entry " + Str(entry);
        if (size > bytes_.size())
            Corrupt(what + " has a size of " + Str(size) + " bytes, more than the file's " + Str(bytes_.size()));
        // An empty stream's starting sector is not looked at.
        if (size == 0) return;
        const std::uint32_t start = U32(base + 0x74);
        // Streams below the cutoff live in mini sectors: 100 bytes need two, holding 128. Larger
        // ones use whole sectors: 5000 bytes need ten of 512. A chain longer than needed is
        // accepted.
        if (size < miniCutoff_) {
            std::uint64_t held = 0;
            for (std::uint32_t s = start; s != kEndOfChain; s = miniFat_[s]) {
                // Both limits are needed, as the mini table's length and the mini stream's size
                // come from separate fields. The check precedes the loop's step, which looks up
                // miniFat_[s].
                if (s >= miniSectorCount_ || s >= miniFat_.size())
                    Corrupt(what + " refers to mini sector " + Str(s) + " outside the mini stream");
                if (miniUsed_[s]) Corrupt(what + " loops or shares mini sector " + Str(s));
                miniUsed_[s] = true;
                held += kMiniSectorSize;
            }
            if (held < size) Corrupt(what + "'s chain is shorter than its size");
        } else if (std::uint64_t{Chain(start, what).size()} * sectorSize_ < size) {
            Corrupt(what + "'s chain is shorter than its size");
        }
    }

    std::string_view bytes_;
    std::size_t sectorSize_ = 0;
    bool version4_ = false;
    std::size_t sectorCount_ = 0;
    std::uint32_t fatCount_ = 0, firstDirectory_ = 0, miniCutoff_ = 0, firstMiniFat_ = 0, firstDifat_ = 0,
                  difatCount_ = 0;
    // One flag per whole sector of the file, shared by the tables, the directory and the streams.
    std::vector<bool> used_;
    std::vector<std::uint32_t> fat_;
    std::vector<std::uint32_t> directory_;
    std::size_t entriesPerSector_ = 0;
    std::vector<std::uint32_t> miniFat_;
    std::size_t miniSectorCount_ = 0;
    // The same for mini sectors, which have their own numbering.
    std::vector<bool> miniUsed_;
};

}  // namespace

CompoundFileCheck CheckCompoundFile(std::string_view bytes) { return Checker(bytes).Run(); }

}  // namespace vessaro
