// Stored topic-file structures: any text either reads as stored files or as
// none, and each file's form either reads into a topic file or not (never
// a crash); what reads writes back as text that reads back the same.

#include <string>
#include <utility>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_targets.h"
#include "output/topicstructure/stored_topic_files.h"
#include "output/topicstructure/topic_file.h"
#include "output/topicstructure/topic_structure.h"

namespace vessaro::fuzz {

int StoredTopicFiles(const std::uint8_t* data, std::size_t size) {
    const std::optional<vessaro::StoredTopicFiles> files = ParseStoredTopicFiles(AsText(data, size));
    if (!files) return 0;
    std::vector<std::pair<std::string, StoredTopicFile>> ordered(files->begin(), files->end());
    const std::optional<vessaro::StoredTopicFiles> again = ParseStoredTopicFiles(StoredTopicFilesText(ordered));
    if (!again || again->size() != files->size()) Finding("stored files written do not read back");
    for (const auto& [name, file] : *files) {
        TQ4RTOC toc;
        const IntfPtr<TQ4RTOC_TopicFile> read(new TQ4RTOC_TopicFile(&toc, name));
        if (!read->ReadStoredForm(file.form)) continue;
        const std::optional<std::string> form = read->StoredForm();
        if (!form) Finding("a form read does not store again");
        const IntfPtr<TQ4RTOC_TopicFile> reread(new TQ4RTOC_TopicFile(&toc, name));
        if (!reread->ReadStoredForm(*form) || reread->StoredForm() != form)
            Finding("a form stored again does not read back the same");
        reread->AddKeywordsRead();
    }
    return 0;
}

}  // namespace vessaro::fuzz
