#pragma once
// The keywords of topic files read apart from the structure, added to the
// structure's keyword indexes on a thread beside the one adding the files,
// in the order of the files. A rebuild that reads the stored structures
// back spent most of its adding there, on the build's main thread.

#include <exception>
#include <memory>
#include <vector>

namespace vessaro {

class SerialWorker;
class TQ4RTOC_TopicFile;

class KeywordsBeside {
public:
    // Beside: on a thread of their own; else each file's at once, in place.
    explicit KeywordsBeside(bool beside);
    // Waits for the files handed over (a failure is dropped then).
    ~KeywordsBeside();
    KeywordsBeside(const KeywordsBeside&) = delete;
    KeywordsBeside& operator=(const KeywordsBeside&) = delete;

    // The keywords the file read join the indexes (its warnings were told
    // already: nothing is logged here). The file stays until Finish; until
    // then nothing else may touch the structure's keywords.
    void Add(TQ4RTOC_TopicFile& file);
    // Until every file handed over is in the indexes; the failure of one is
    // thrown here.
    void Finish();

private:
    void HandOver();

    std::unique_ptr<SerialWorker> worker_;  // nil: in place
    std::vector<TQ4RTOC_TopicFile*> pending_;
    std::exception_ptr failure_;  // the worker's, read after it waited
};

}  // namespace vessaro
