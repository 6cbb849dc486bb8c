#pragma once
// Parsed markup files kept from one pass over them to the next: the topic
// structure reads every topic file before the pages are made from the same
// files. Each kept tree is handed out once, and only while its file is as it
// was when parsed; what is not kept is simply parsed again. The work threads
// of a page conversion take their trees from one store at once.

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "foundation/base/object.h"

namespace vessaro {

class IqsQ4RMLDocument;
class TSGML_DTD;
class TSGML_element;

// What tells a file apart from a later one under the same name.
struct MarkupFileVersion {
    dev_t device = 0;
    ino_t inode = 0;
    std::int64_t size = -1;  // -1: the file could not be stat'ed
    std::int64_t modifiedNs = 0;
    bool operator==(const MarkupFileVersion&) const = default;
};
MarkupFileVersion MarkupFileVersionOf(const std::string& fileName);

class KeptDocuments {
public:
    // Keeps trees of files up to maxBytes of file size in all; files beyond
    // that are not kept.
    explicit KeptDocuments(std::size_t maxBytes);
    ~KeptDocuments();
    KeptDocuments(const KeptDocuments&) = delete;
    KeptDocuments& operator=(const KeptDocuments&) = delete;

    // Keeps the document parsed with the schema from the file as it stood
    // in version (taken before the file was read).
    void Keep(const std::string& fileName, const MarkupFileVersion& version, TSGML_DTD* schema,
              IntfPtr<IqsQ4RMLDocument> document);
    // The root of the file's kept document, taken out of it; null when none
    // was kept for this schema or the file changed since.
    std::unique_ptr<TSGML_element> TakeRoot(const std::string& fileName, TSGML_DTD* schema);
    // Frees every kept document.
    void Clear();

private:
    struct Kept;
    std::mutex mutex_;
    std::size_t maxBytes_;
    std::size_t keptBytes_ = 0;
    std::unordered_map<std::string, Kept> kept_;
};

}  // namespace vessaro
