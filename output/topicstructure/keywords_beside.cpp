// The keywords of topic files read apart, added beside the calling thread.

#include "output/topicstructure/keywords_beside.h"

#include <utility>

#include "foundation/base/serial_worker.h"
#include "output/topicstructure/topic_file.h"

namespace vessaro {

namespace {
// Files handed over at once: waking the thread for each cost the calling
// thread about as much as the keywords of a small file.
constexpr std::size_t kFilesAtOnce = 16;
}  // namespace

KeywordsBeside::KeywordsBeside(bool beside) {
    if (beside) worker_ = std::make_unique<SerialWorker>();
}

KeywordsBeside::~KeywordsBeside() {
    // The jobs write failure_: none may run once it is gone.
    if (worker_) worker_->Wait();
}

void KeywordsBeside::Add(TQ4RTOC_TopicFile& file) {
    if (!worker_) {
        file.AddKeywordsReadQuietly();
        return;
    }
    pending_.push_back(&file);
    if (pending_.size() >= kFilesAtOnce) HandOver();
}

void KeywordsBeside::HandOver() {
    if (pending_.empty()) return;
    worker_->Post([this, files = std::exchange(pending_, {})] {
        if (failure_) return;
        try {
            for (TQ4RTOC_TopicFile* file : files) file->AddKeywordsReadQuietly();
        } catch (...) {
            failure_ = std::current_exception();
        }
    });
}

void KeywordsBeside::Finish() {
    if (!worker_) return;
    HandOver();
    worker_->Wait();
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

}  // namespace vessaro
