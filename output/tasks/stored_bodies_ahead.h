#pragma once
// The units' stored bodies read from the cache on a thread of their own,
// ahead of the unit topic files that attach them: the cache is read through
// one cursor, and the work threads took turns at it.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vessaro {

class StoredBodiesAhead {
public:
    // Reads file i's stored bodies (taking the cache's turn itself).
    using Read = std::function<std::string(int)>;

    // Reads the files of order, in that order, at most window ahead of the
    // furthest file taken (so memory stays bounded while the files are
    // written). What a read logs and notes is kept and told by Take.
    StoredBodiesAhead(std::vector<int> order, Read read, int window = 32);
    // Stops the reading and waits for the thread.
    ~StoredBodiesAhead();
    StoredBodiesAhead(const StoredBodiesAhead&) = delete;
    StoredBodiesAhead& operator=(const StoredBodiesAhead&) = delete;

    // File i's stored bodies once read, its read's log told to the calling
    // thread's logger and build file log; what the read threw is thrown
    // here. Nothing when i is not in the order, or was taken already.
    std::optional<std::string> Take(int i);

    // For tests: waits until the reader waits for a take past the window
    // (or has read every file, or stopped).
    void WaitUntilReaderWaits();

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace vessaro
