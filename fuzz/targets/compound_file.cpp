// Compound files: the structural check over any bytes, then the storage
// reader on the file: every storage entered, every stream read whole. A
// file that opens is also changed and committed, and what was written must
// open and read again.

#include <memory>
#include <string>
#include <vector>

#include "platform/compound_file_check.h"
#include "platform/structured_storage.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"

namespace vessaro::fuzz {

namespace {

// Depth first without recursion; answers the number of elements.
std::size_t ReadEverything(TqsRootStorage& root) {
    // One open storage on the path down from the root. For the root, owned is empty, as the caller
    // keeps it; below it, storage points to the object in owned, whose address stays the same when
    // the vector moves its levels.
    struct Level {
        std::unique_ptr<TqsStorage> owned;
        TqsStorage* storage;
        std::vector<CompoundElementInfo> elements;
        std::size_t next = 0;
    };
    std::vector<Level> levels;
    const auto enter = [&](std::unique_ptr<TqsStorage> owned, TqsStorage* storage) {
        Level level{std::move(owned), storage, {}, 0};
        storage->CheckResult(storage->Storage()->Enumerate(level.elements),
                             TStructuredStorageErrorCode::ssOpenSubStorageError);
        levels.push_back(std::move(level));
    };
    std::size_t count = 0;
    enter(nullptr, &root);
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next == level.elements.size()) {
            levels.pop_back();
            continue;
        }
        // Copied, with next advanced, before descending: enter may make the vector reallocate,
        // which leaves level dangling, and the walk later resumes at the following sibling.
        const CompoundElementInfo element = level.elements[level.next++];
        // Storages and streams count, the root does not: a root with stream A and storage B
        // holding stream C gives 3.
        ++count;
        if (element.isStorage) {
            std::unique_ptr<TqsStorage> sub = level.storage->OpenSubStorage(element.name, StorageAccessMode::Read);
            // Taken before the move, as sub is null afterwards.
            TqsStorage* raw = sub.get();
            enter(std::move(sub), raw);
            continue;
        }
        const std::unique_ptr<TqsStream> stream = level.storage->OpenStream(element.name, StorageAccessMode::Read);
        std::vector<char> buffer(4096);
        std::int64_t total = 0;
        // Reads until nothing more comes: 5000 bytes may arrive as 4096, 904 and then 0.
        for (std::int64_t n; (n = stream->Stream()->Read(buffer.data(), static_cast<std::int32_t>(buffer.size()))) > 0;)
            total += n;
        if (total != element.size) Finding("stream " + element.name + " reads another size than it has");
    }
    return count;
}

}  // namespace

int CompoundFile(const std::uint8_t* data, std::size_t size) {
    PrepareProcess();
    const std::string_view bytes = AsText(data, size);
    const CompoundFileCheck check = CheckCompoundFile(bytes);
    const std::string file = WriteScratchFile("fuzz.cfb", bytes);
    bool opened = false;
    Expect([&] {
        const std::unique_ptr<TqsRootStorage> root = TqsRootStorage::Open(file, StorageAccessMode::Read);
        // Set before the walk, so a file that opens but is refused while being read still counts
        // as opened.
        opened = true;
        ReadEverything(*root);
    });
    // Tested one way only: the reader may refuse a file that the check passes.
    if (opened && check.code != S_OK) Finding("a file the check refuses was opened");
    if (!opened) return 0;
    std::size_t before = 0;
    Expect([&] {
        const std::unique_ptr<TqsRootStorage> root = TqsRootStorage::Open(file, StorageAccessMode::ReadWrite);
        before = ReadEverything(*root);
        root->CreateStream("FuzzAdded", StorageAccessMode::ReadWrite)->Stream()->Write("added", 5);
        root->Commit();
    });
    Expect([&] {
        std::unique_ptr<TqsRootStorage> root;
        // Expect would take a failed open as an ordinary refusal, so it is turned into a finding
        // here.
        try {
            root = TqsRootStorage::Open(file, StorageAccessMode::Read);
        } catch (const Exception& e) {
            Finding("a committed file does not open again: " + e.Message());
        }
        const std::size_t after = ReadEverything(*root);
        // Not a test for equality: the added stream can turn 3 elements into 4, while a change
        // refused before the commit leaves 3. If the earlier walk was refused, before is 0 and no
        // count is below it.
        if (after < before) Finding("a committed file lost elements");
    });
    return 0;
}

}  // namespace vessaro::fuzz
