// Parsed markup files kept for a later pass over the same files.

#include "foundation/markup/kept_documents.h"

#include <sys/stat.h>

#include "foundation/documents/document_tree.h"
#include "foundation/files/file_names.h"

namespace vessaro {

MarkupFileVersion MarkupFileVersionOf(const std::string& fileName) {
    struct stat status {};
    // A failed stat gives size -1. Keep refuses such a version, and in TakeRoot it matches no kept
    // one, so a file deleted meanwhile yields null.
    if (::stat(NativePath(fileName).c_str(), &status) != 0) return {};
    // Seconds and nanoseconds become one count: 2 s and 5 ns give 2000000005.
    return {status.st_dev, status.st_ino, static_cast<std::int64_t>(status.st_size),
            static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

struct KeptDocuments::Kept {
    MarkupFileVersion version;
    TSGML_DTD* schema = nullptr;
    IntfPtr<IqsQ4RMLDocument> document;
};

KeptDocuments::KeptDocuments(std::size_t maxBytes) : maxBytes_(maxBytes) {}
KeptDocuments::~KeptDocuments() = default;

void KeptDocuments::Keep(const std::string& fileName, const MarkupFileVersion& version, TSGML_DTD* schema,
                         IntfPtr<IqsQ4RMLDocument> document) {
    const std::lock_guard<std::mutex> lock(mutex_);
    // The first tree kept under a name stays until it is taken or cleared. Refusing negative sizes
    // here keeps the unsigned cast below from wrapping.
    if (!document || version.size < 0 || kept_.contains(fileName)) return;
    const std::size_t bytes = static_cast<std::size_t>(version.size);
    // With a limit of 100 and 80 held, a file of 30 is passed over, while a later one of 20 still
    // fits.
    if (keptBytes_ + bytes > maxBytes_) return;
    keptBytes_ += bytes;
    kept_.emplace(fileName, Kept{version, schema, std::move(document)});
}

std::unique_ptr<TSGML_element> KeptDocuments::TakeRoot(const std::string& fileName, TSGML_DTD* schema) {
    Kept kept;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        const auto found = kept_.find(fileName);
        if (found == kept_.end()) return nullptr;
        // The entry leaves the store before it is checked, so two threads cannot get the same tree
        // and a stale one is dropped.
        kept = std::move(found->second);
        kept_.erase(found);
        keptBytes_ -= static_cast<std::size_t>(kept.version.size);
    }
    // Runs after the lock is released, so file access does not hold up other threads.
    if (kept.schema != schema || MarkupFileVersionOf(fileName) != kept.version) return nullptr;
    return kept.document->ExtractRootElement();
}

void KeptDocuments::Clear() {
    const std::lock_guard<std::mutex> lock(mutex_);
    kept_.clear();
    keptBytes_ = 0;
}

}  // namespace vessaro
